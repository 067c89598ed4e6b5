#pragma once
// Waits the "duration" variable's value in seconds of game time (0, a negative value or no
// variable: one frame).

#include "engine/graph/GenericSharedVariable.h"
#include "game/skills/graph/BaseSkillTaskNode.h"

namespace game {

class WaitForSecondsTaskNode : public TwoSideSkillNode {
 public:
  void ReadSettings(engine::GraphSettings& settings) override;
  engine::Routine OnUpdate() override;

 private:
  engine::FloatSharedVariable* duration = nullptr;
};

}  // namespace game
