#pragma once
// The web strike: the launcher's tap follow-up. Type WebStrike (64).
//
// - Available: the hero in an attack state (ATTACK too inside the launcher's hand-over), on
//   the ground, and the enemy not in the air (NotEnemyInAir). No cooldown or health test.
// - Routine: the wind-up clip; the web turns soft and is let go at the hand; the flight clip
//   (its length d) while three tweens carry the hero to the enemy's near side (x and z eased
//   by jumpAceleration; y up to jumpHeight x jumpMaxHeightFunction(distance) by jumpCurve);
//   without an enemy the error "selectedEnemy is null" is logged and he waits 1 s instead;
//   then the web on the enemy fades over 0.1 s and the web is let go at both ends; the strike
//   clip plays for its length x damageAnimationTimeScale; then the hero faces his way again
//   (returnToNormalRotationDuration), hands over to a queued skill or goes to IDLE, and
//   completes.
// - "check4Hit": the strike's hit to the enemy alone, once per event.
// - The end (completed or interrupted) lets go of the web at the hand and drops the events
//   and the queued skill; the status stays what the end made it. An interrupted flight's
//   tweens are not killed: the hero lands where they take him.

#include "engine/routine/Routine.h"
#include "game/skills/web/AbstractWebSkill.h"
#include "game/skills/web/WebStrikeSkillModel.h"

namespace game {

class WebStrikeSkill : public AbstractWebSkill<WebStrikeSkillModel> {
 public:
  using AbstractWebSkill::AbstractWebSkill;

  SkillType Type() const override { return SkillType::WebStrike; }
  bool IsAvailable() override;

 protected:
  void OnUse() override;
  void OnSkillComplete() override { AttackEnded(); }
  void OnInterrupt() override { AttackEnded(); }
  void AttackEnded() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Strike(WebStrikeSkill* self);
  static engine::Routine Jump(WebStrikeSkill* self);
};

}  // namespace game
