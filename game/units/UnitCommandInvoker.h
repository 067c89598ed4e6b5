#pragma once
// Runs commands on one unit and remembers the last one run (recorded before it runs). A
// unit that is gone runs nothing; a null command is ignored.

#include <memory>

#include "engine/core/Object.h"
#include "game/units/ICommand.h"

namespace game {

class AbstractUnit;

class UnitCommandInvoker {
 public:
  explicit UnitCommandInvoker(AbstractUnit* unit);

  void Execute(std::shared_ptr<ICommand> command);

  AbstractUnit* unit() const { return _unit.Get(); }
  const std::shared_ptr<ICommand>& lastCommand() const { return _lastCommand; }

 private:
  engine::Ref<AbstractUnit> _unit;
  std::shared_ptr<ICommand> _lastCommand;
};

}  // namespace game
