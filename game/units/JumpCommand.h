#pragma once
// "jump": the unit's locomotion RequestJump(). Nothing when the unit or its locomotion is
// missing.

#include "game/units/ICommand.h"

namespace game {

class JumpCommand : public ICommand {
 public:
  std::string Name() const override { return "jump"; }
  void Execute(AbstractUnit* unit) override;
};

}  // namespace game
