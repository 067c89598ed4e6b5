#pragma once
// The web flip strike: the hero webs the victim, pulls, leaps in beside it and strikes, the
// later blows flipping it over. A web fatality (see WebFatalitySkill for the target, the web
// and the ends).
// - Available also needs a victim that is not invulnerable ("invulnerable" not above 0).
// - Routine: turn to the victim; ShootAnimation; PoolAnimation; the leap (JumpAnimation to
//   x = the victim's x - both capsule radii x the hero's facing, y = 0, z = the victim's z);
//   EndAnimation; complete.
// - "check4Hit": the first of a use sends the web hit of strikeDamage, every later one the
//   web hit of launchDamage with reaction HitAndStandUp. A web hit is the skill's copy with
//   disableControlDistance, disableAutoRotation, disableDeath and isPartOfWholeHit.
// - Only the first web of a use brings its impact: the victim goes to HIT and takes the web
//   hit of webImpactDamage with disableAutoRotation off again and duration 4.

#include "game/skills/fatality/WebFatalitySkill.h"
#include "game/skills/fatality/WebFlipStrikeSkillModel.h"

namespace game {

class WebFlipStrikeSkill : public WebFatalitySkill {
 public:
  WebFlipStrikeSkill(AbstractUnit* unit, const WebFlipStrikeSkillModel& model) : WebFatalitySkill(unit, model) {}

  bool IsAvailable() override;
  const WebFlipStrikeSkillModel& Flip() const { return static_cast<const WebFlipStrikeSkillModel&>(Model()); }
  int HitNumber() const { return _hitNumber; }

 protected:
  void OnUsed() override {
    _webHitNumber = 0;
    _hitNumber = 0;
  }
  engine::Routine SkillSequence() override { return Sequence(this); }
  bool WebSchedulesImpact() override { return ++_webHitNumber == 1; }
  void WebImpact(AbstractUnit* victim) override;
  void OnAnimationEvent(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(WebFlipStrikeSkill* skill);
  DamageObjectPtr WebHit(const DamageObject& hit);

  int _webHitNumber = 0;
  int _hitNumber = 0;
};

}  // namespace game
