#pragma once
// "move": the unit's locomotion Move(direction, runState, -1) (no custom speed). Nothing
// when the unit or its locomotion is missing.

#include "engine/math/Vector2.h"
#include "game/units/ICommand.h"

namespace game {

class MoveCommand : public ICommand {
 public:
  MoveCommand() = default;
  MoveCommand(engine::Vector2 direction, bool runState) : direction(direction), runState(runState) {}

  engine::Vector2 direction;
  bool runState = false;

  std::string Name() const override { return "move"; }
  void Execute(AbstractUnit* unit) override;
};

}  // namespace game
