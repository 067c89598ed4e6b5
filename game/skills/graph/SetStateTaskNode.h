#pragma once
// "Set State": its update sets the "unit" variable's unit to the "unitState" literal (a state
// name; IDLE when absent) and logs the warning "SetState to {state}", then waits one frame.
// Without a unit it logs "unit not initialized" and sets nothing.

#include "game/skills/graph/BaseSkillTaskNode.h"
#include "game/skills/graph/SkillSharedVariables.h"

namespace game {

class SetStateTaskNode : public TwoSideSkillNode {
 public:
  std::string DefaultName() const override { return "Set State"; }
  void ReadSettings(engine::GraphSettings& settings) override;
  engine::Routine OnUpdate() override;

 private:
  static engine::Routine Run(SetStateTaskNode* node);

  UNITSTATE unitState = UNITSTATE::IDLE;
  UnitSharedVariable* unit = nullptr;
};

}  // namespace game
