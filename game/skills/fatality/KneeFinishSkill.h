#pragma once
// The knee finish: the hero webs the victim's chest, leaps above the victim's head and drives
// a knee down into it, then lands. A web fatality (see WebFatalitySkill for the target, the
// web and the ends).
// Routine: turn to the victim; prepareAnimation; the leap (jumpAnimation to x = the victim's
// x - (both capsule radii + jumpOffset.x) x the hero's facing, y = the victim's head bone +
// jumpOffset.y, z = the victim's z); attackAnimation, whose every "check4Hit" sends the knee
// strike (mainDamage with disableDeath, disableAutoRotation, reaction HitKnockdown, final
// state STANDUP) to the victim; the hero's eased landing (TweedLand with landAnimation from
// the hero's height), waited for; landCompleteAnimation; complete.
// Web impact: nothing more than the stop on an invulnerable victim; otherwise the victim goes
// to HIT and takes webImpactDamage with disableControlDistance, duration 4 and final state
// STANDUP. Every web schedules its impact.

#include "game/skills/fatality/KneeFinishSkillModel.h"
#include "game/skills/fatality/WebFatalitySkill.h"

namespace game {

class KneeFinishSkill : public WebFatalitySkill {
 public:
  KneeFinishSkill(AbstractUnit* unit, const KneeFinishSkillModel& model) : WebFatalitySkill(unit, model) {}

  const KneeFinishSkillModel& Knee() const { return static_cast<const KneeFinishSkillModel&>(Model()); }

 protected:
  engine::Routine SkillSequence() override { return Sequence(this); }
  bool WebSchedulesImpact() override { return true; }
  void WebImpact(AbstractUnit* victim) override;

 private:
  static engine::Routine Sequence(KneeFinishSkill* skill);
};

}  // namespace game
