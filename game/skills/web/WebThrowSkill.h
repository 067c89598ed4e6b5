#pragma once
// The web throw: the launcher's first hold follow-up for an enemy wrapped in web. Type
// WebThrow (256).
//
// - Available: the hero in an attack state (ATTACK too in the launcher's hand-over) and on
//   the ground, the enemy on the ground and in a WebDisable reaction.
// - Use: ATTACK; the enemy is held (HIT, gravity off, his movement stopped, stunned clip).
// - Pull: the web turns taut (line settings, its length tied to the ends) while the pull clip
//   plays.
// - Rotate: the web taut again; the enemy, out of the way of rays, circles the hero's chest
//   (a positive turn, see AbstractWebThrowSkill) through minRotation - pullAngle degrees over
//   that many spins of the rotate clip, rising rotateHeight and moving out to rotateDistance;
//   then the landing point is chosen and the spin goes on as far as the release needs. Every
//   frame of the spin knocks off whoever stands on the line from the hero's chest to him.
// - Throw: the hero faces the landing point; the enemy turns pullAngle more as the hero turns
//   into the throw; then the web is let go at both ends ("rotateEnded") and he flies to the
//   landing point (held short of the stage's walls) over the throw clip; from 0.4 of the
//   flight every opponent he meets takes fallSplashDamage; he lands with fallDamage
//   (GroundHit).
// - Then the hero turns back and is IDLE. The thrown enemy destroyed at any stage ends the
//   throw at once (completed, nothing more is sent).
// - Interrupted: the web goes; an enemy held in the pull is let stand (IDLE), one in the spin
//   or the flight is knocked down where he is; his gravity and layer are his own again.
// - Every hit is the skill's own (skillInvoker WebThrow).

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/skills/web/AbstractWebThrowSkill.h"

namespace game {

class WebThrowSkill : public AbstractWebThrowSkill {
 public:
  static inline const char* const RotateEndAction = "rotateEnded";

  using AbstractWebThrowSkill::AbstractWebThrowSkill;

  SkillType Type() const override { return SkillType::WebThrow; }
  bool IsAvailable() override;
  // Where the current throw lands (set when the spin has found it).
  engine::Vector3 LandPoint() const { return _land; }

 protected:
  void OnUse() override;
  void OnSkillComplete() override;
  void OnInterrupt() override;
  engine::Routine SkillSequence() override;

 private:
  static engine::Routine Throw(WebThrowSkill* self);
  // Turns the enemy `degrees` round the hero's chest over `duration`, rising `rise` eased by
  // `curve`, moving out to the orbit over `orbitDuration` (0: not at all); false once the
  // enemy is gone.
  static engine::Routine Spin(WebThrowSkill* self, float duration, float degrees, float rise,
                              const engine::AnimationCurve* curve, float orbitDuration, bool* alive);
  void MakeHard();
  void HoldEnemy(bool held);
  void SplashOnContact(AbstractUnit* thrown);
  engine::Vector3 Chest() const;

  bool _holding = false;
  engine::Vector3 _local;   // the enemy from the spin's centre, before its turn
  float _angle = 0;         // degrees turned so far
  float _height = 0;        // the enemy's rise so far
  float _baseY = 0;         // his height when the spin began
  engine::Vector3 _land;
  std::vector<engine::Ref<AbstractUnit>> _touching;  // opponents the flying enemy touches now
};

}  // namespace game
