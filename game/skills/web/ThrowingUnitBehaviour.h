#pragma once
// The web throw of a unit: the enemy held in the web (throw targets Enemy and
// EnvironmentItem).
//
// - OnUse: he is held: HIT, gravity off, his movement stopped, the stunned clip.
// - Pull: nothing more. Rotate: out of the way of rays, the spinning clip; he rises
//   rotateHeight.
// - Throw: his turn into the throw; the web is let go at both ends ("rotateEnded") and he flies
//   to the landing point over the throw clip; from 0.4 of the flight he is on his own layer
//   again and every opponent he meets takes fallSplashDamage; he lands with fallDamage
//   (GroundHit, the throw's own hit).
// - SkillComplete: his gravity and layer are his own again.
// - SkillInterrupt: let go as above; one held in the pull is let stand (IDLE), one in the spin
//   or the flight is knocked down where he is.

#include "engine/core/Object.h"
#include "game/skills/web/AbstractThrowingObjectBehaviour.h"

namespace game {

class ThrowingUnitBehaviour : public AbstractThrowingObjectBehaviour {
 public:
  ThrowingUnitBehaviour(AbstractUnit* hero, const WebThrowSkillModel& model, WebThrowDrawer* drawer,
                        AbstractUnit* thrown);

  engine::Transform* ThrowingObject() const override;
  void OnUse() override;
  void SkillInterrupt(WebThrowStage stage) override;
  void SkillComplete() override;

 protected:
  engine::Routine Pull() override;
  float RotateHeight() const override { return Data().rotateHeight; }
  void RotateObjectPreparations() override;
  engine::Routine Throw() override { return Fly(this); }
  bool Touches(AbstractUnit* other) const override;
  AbstractUnit* ThrownUnit() const override { return _thrown.Get(); }

 private:
  static engine::Routine Fly(ThrowingUnitBehaviour* self);
  void Hold(bool held);

  engine::Ref<AbstractUnit> _thrown;
  bool _holding = false;
};

}  // namespace game
