#pragma once
// The splash: the unit strikes the ground around itself, one hit on every unit in the hit's
// area, optionally invulnerable meanwhile. Type Splash (524288).
//
// - Available: the base test.
// - Use: the events are subscribed (the unit's state is left as it is); with isInvulnerable
//   "invulnerable" + 1; splashAttack's animation plays; then the skill completes.
// - "check4Hit": the effect at the feet, and splashAttack as configured to every unit in its
//   area (the hub's CheckForHit).
// - Ends (completed or interrupted): the invulnerability and the events dropped, IDLE.

#include <string>

#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/SkillStateMachine.h"
#include "game/skills/splash/SplashSkillModel.h"

namespace game {

class SplashSkill : public AbstractActiveSkill<SplashSkillModel> {
 public:
  SplashSkill(AbstractUnit* unit, const SplashSkillModel& model) : AbstractActiveSkill(unit, model), _stateMachine(unit) {}

  SkillType Type() const override { return SkillType::Splash; }

 protected:
  void OnInterrupt() override;
  void OnSkillComplete() override;
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(SplashSkill* skill);
  void SplashEnded();

  SkillStateMachine _stateMachine;
};

}  // namespace game
