#pragma once
// The web throw: the launcher's first hold follow-up for an enemy wrapped in web. Type
// WebThrow (256).
//
// - Available: the hero in an attack state (ATTACK too in the launcher's hand-over) and on
//   the ground, the enemy on the ground and in a WebDisable reaction.
// - Routine, by stage: Pull: the web turns taut (line settings, its length tied to the ends)
//   while the pull clip plays. Rotate: the enemy, lifted rotateHeight and held in HIT with
//   gravity off, circles the hero at rotateDistance through minRotation - pullAngle degrees
//   over that many spins of the rotate clip; each frame every other enemy he sweeps (within
//   his body's reach, not in HIT) takes knockOffDamage (HitKnockdown). Throw: the web is let
//   go at both ends ("rotateEnded"); the enemy flies over the throw clip to the land point
//   (the nearest enemy in validTargetDistance ahead, else throwDistance ahead, never nearer
//   than minimalThrowDistance), lands with fallDamage (GroundHit) and hits an enemy he lands
//   on with fallSplashDamage. Then IDLE.
// - The thrown enemy destroyed at any stage ends the throw at once (completed, nothing more
//   is sent). Interrupted: the web goes; a held enemy is let down where he is, gravity on.
// - Every hit is the skill's own (skillInvoker WebThrow).

#include "engine/routine/Routine.h"
#include "game/skills/web/AbstractWebSkill.h"
#include "game/skills/web/WebThrowSkillModel.h"

namespace game {

class WebThrowSkill : public AbstractWebSkill<WebThrowSkillModel> {
 public:
  static inline const char* const RotateEndAction = "rotateEnded";

  using AbstractWebSkill::AbstractWebSkill;

  SkillType Type() const override { return SkillType::WebThrow; }
  bool IsAvailable() override;
  WebThrowStage Stage() const { return throwStage; }
  // Where a thrown enemy lands: the enemy to hit, or throwDistance ahead; never nearer than
  // minimalThrowDistance to the hero.
  engine::Vector3 CalculateLandPoint(AbstractUnit* target) const;
  // The enemy nearest the hero whose x lies in validTargetDistance ahead (the thrown one
  // skipped); none when nobody is there.
  AbstractUnit* FindTargetToHit() const;

 protected:
  void OnUse() override;
  void OnSkillComplete() override;
  void OnInterrupt() override;
  engine::Routine SkillSequence() override;

 private:
  static engine::Routine Throw(WebThrowSkill* self);
  void KnockOffAttempt(AbstractUnit* thrown);
  void HoldEnemy(bool held);
  void Send(const DamageObjectPtr& base, ReactionType reaction, AbstractUnit* target);

  WebThrowStage throwStage = WebThrowStage::Pull;
  bool _holding = false;
};

}  // namespace game
