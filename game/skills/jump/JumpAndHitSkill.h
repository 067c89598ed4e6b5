#pragma once
// The jump and hit: the hero turns to an enemy, crouches, leaps along a curve to land at
// capsule contact on its own side of it and strikes it. It reports the web strike's type
// (WebStrike), so reactions and counters treat its hit as one.
//
// - Target: the nearest in depth within usageRange ahead (no depth limit), on the ground;
//   behind the hero when nobody is ahead. While the skill runs the target it started with
//   stays, valid or not; outside a use every availability test searches afresh, so a target
//   that walked off, fell or died is not kept.
// - Available: the base test and a target.
// - Use: ATTACK, the events subscribed; the states: turn to the target, the crouch
//   (jumpPrepareTrigger), the curve jump to the target's position offset by both capsule
//   radii toward the hero, the strike (jumpDamageTrigger), completion.
// - Every "check4Hit" sends strikeDamage to the target alone.
// - Ends: the target is forgotten, the events dropped; completion sets IDLE, interruption
//   stops the state in play (a jump in flight lands at once at its end point).

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/SkillStateMachine.h"
#include "game/skills/jump/JumpAndHitSkillModel.h"
#include "game/skills/targeting/TargetFinder.h"

namespace game {

class JumpAndHitSkill : public AbstractActiveSkill<JumpAndHitSkillModel> {
 public:
  JumpAndHitSkill(AbstractUnit* unit, const JumpAndHitSkillModel& model);

  SkillType Type() const override { return SkillType::WebStrike; }
  bool IsAvailable() override;
  AbstractUnit* Target() const { return target.Get(); }

 protected:
  void OnInterrupt() override;
  void OnSkillComplete() override;
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(JumpAndHitSkill* skill);

  std::unique_ptr<TargetFinder> _finder;
  SkillStateMachine skillStateMachine;
  engine::Ref<AbstractUnit> target;
};

}  // namespace game
