#pragma once
// The web throw of a weapon: the one an enemy holds, torn from his hands (throw target
// Weapon).
//
// - OnUse: the holder's reactions are broken off; he is HIT, without gravity, his movement
//   stopped.
// - Pull: the weapon leaves his hands (dropped, not destroyed), held still (kinematic) on the
//   skill layer; he flinches with enemyPullTrigger's hit clip (a hit without damage).
// - Rotate: the weapon, out of the way of rays, circles the hero and rises rotateWeaponHeight.
// - Throw: the hero's turn into the throw; the web is let go at both ends ("rotateEnded") and
//   the weapon, back on "Default", is steered over the throw clip at the chest of the enemy
//   nearest in the aiming window (his former holder among them; his name is logged in blue),
//   0.3 m beyond it as seen from the hero, or at the landing point without one; every opponent it meets takes
//   fallSplashDamage once per contact; then it falls free with a push of 3 away from the hero
//   and a random spin.
// - SkillComplete: the weapon is a loose object again (dynamic, gravity, "Default"); the
//   holder gets his gravity back.
// - SkillInterrupt: a weapon still in the hands is torn loose and set free as above. In the
//   pull the holder's web hold ends and he stands (IDLE), the weapon spins off; in the spin or
//   the flight a holder still HIT stands (his reactions ended) and the weapon gets a push of 1
//   away from the hero.
// A weapon the level destroys, or that someone takes up once torn away, ends every stage at
// once.

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/skills/web/AbstractThrowingObjectBehaviour.h"

namespace game {

class WeaponController;

class ThrowingWeaponBehaviour : public AbstractThrowingObjectBehaviour {
 public:
  ThrowingWeaponBehaviour(AbstractUnit* hero, const WebThrowSkillModel& model, WebThrowDrawer* drawer,
                          AbstractUnit* holder, WeaponController* weapon);

  engine::Transform* ThrowingObject() const override;
  void OnUse() override;
  void SkillInterrupt(WebThrowStage stage) override;
  void SkillComplete() override;

  WeaponController* Weapon() const { return _weapon.Get(); }

 protected:
  engine::Routine Pull() override;
  float RotateHeight() const override { return Data().rotateWeaponHeight; }
  void RotateObjectPreparations() override;
  engine::Routine Throw() override { return Fly(this); }
  bool Touches(AbstractUnit* other) const override;

 private:
  static engine::Routine Fly(ThrowingWeaponBehaviour* self);
  // Takes the weapon out of the holder's hands when he still holds it.
  void ThrowWeapon();
  // The weapon as a loose object: dynamic, with gravity, on "Default".
  void SetFree();
  void RandomSpin();

  engine::Ref<AbstractUnit> _holder;
  engine::Ref<WeaponController> _weapon;
  bool _torn = false;  // out of the holder's hands
};

}  // namespace game
