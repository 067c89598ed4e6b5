#pragma once
// A strike animation that hits one target: Enter(settings) starts listening to the unit
// animator (HandleTrigger); Play fires settings.animatorTrigger and waits its clip length;
// every "check4Hit" while listening sends settings.damage to settings.target alone through
// the unit's damage sender (two events, two hits; a target that is gone gets nothing). Exit
// and Interrupt stop listening.

#include "engine/core/Object.h"
#include "game/combat/DamageObject.h"
#include "game/skills/IPayloadSkillState.h"
#include "game/skills/states/BaseSkillState.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

struct DamageAnimationSettings {
  engine::Ref<AbstractUnit> target;
  DamageObjectPtr damage;
  AnimatorTriggerInfo animatorTrigger;

  DamageAnimationSettings() = default;
  DamageAnimationSettings(AbstractUnit* targetUnit, DamageObjectPtr hit, AnimatorTriggerInfo trigger)
      : target(targetUnit), damage(std::move(hit)), animatorTrigger(std::move(trigger)) {}
};

class DamageAnimation : public IPayloadSkillState<DamageAnimationSettings>, public BaseSkillState {
 public:
  explicit DamageAnimation(AbstractUnit* unit) : BaseSkillState(unit) {}

  void Enter(const DamageAnimationSettings& settings) override;
  engine::Routine Play() override;
  void Exit() override { StopListening(); }
  void Interrupt() override { StopListening(); }

 protected:
  void OnAnimationEvent(const std::string& name) override;

 private:
  static engine::Routine Run(DamageAnimation* state);

  DamageAnimationSettings _settings;
};

}  // namespace game
