#pragma once
// Plays one animation: Enter(trigger) starts listening to the unit animator's events
// (relayed through HandleTrigger); Play fires the trigger and waits its clip length; Exit and
// Interrupt stop listening.

#include "game/skills/IPayloadSkillState.h"
#include "game/skills/states/BaseSkillState.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class PlayAnimation : public IPayloadSkillState<AnimatorTriggerInfo>, public BaseSkillState {
 public:
  explicit PlayAnimation(AbstractUnit* unit) : BaseSkillState(unit) {}

  void Enter(const AnimatorTriggerInfo& trigger) override;
  engine::Routine Play() override;
  void Exit() override { StopListening(); }
  void Interrupt() override { StopListening(); }

 private:
  static engine::Routine Run(PlayAnimation* state);

  AnimatorTriggerInfo _trigger;
};

}  // namespace game
