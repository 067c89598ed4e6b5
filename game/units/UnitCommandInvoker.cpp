/*
 * Passes commands to a unit it does not keep alive.
 */
#include "game/units/UnitCommandInvoker.h"

#include "game/units/AbstractUnit.h"

namespace game {

UnitCommandInvoker::UnitCommandInvoker(AbstractUnit* unit) : _unit(unit) {}

void UnitCommandInvoker::Execute(std::shared_ptr<ICommand> command) {
  if (!command) return;
  // Stored even when the unit is gone, so lastCommand does not prove that anything ran.
  _lastCommand = command;
  if (AbstractUnit* u = _unit.Get()) command->Execute(u);
}

}  // namespace game
