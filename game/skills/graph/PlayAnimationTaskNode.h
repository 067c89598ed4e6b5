#pragma once
// "PlayAnimation": on Enter fires the "animation" variable's trigger on the animator of the
// "unit" variable's unit, stores the clip length the animator answers in the "duration"
// variable (a wait node sharing it then waits exactly the clip) and logs the warning
// "Play animation {trigger}". Without a unit (or without the unit or animation setting) it
// logs "unit not initialized", fires nothing and stores 0. Its update is one frame.

#include "game/skills/graph/BaseSkillTaskNode.h"
#include "game/skills/graph/SkillSharedVariables.h"

namespace game {

class PlayAnimationTaskNode : public TwoSideSkillNode {
 public:
  std::string DefaultName() const override { return "PlayAnimation"; }
  void ReadSettings(engine::GraphSettings& settings) override;
  void Enter() override;
  engine::Routine OnUpdate() override { return OneFrame(); }

 private:
  UnitSharedVariable* unit = nullptr;
  AnimationTriggerSharedVariable* animation = nullptr;
  engine::FloatSharedVariable* duration = nullptr;
};

}  // namespace game
