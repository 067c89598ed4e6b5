/*
 * Hands the stored direction and run flag to the unit's locomotion on each execution.
 */
#include "game/units/MoveCommand.h"

#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"

namespace game {

void MoveCommand::Execute(AbstractUnit* unit) {
  if (!unit) return;
  if (AbstractMovement* movement = unit->Movement()) movement->Move(direction, runState, -1);
}

}  // namespace game
