#pragma once
// A weapon object: held in a unit's hand or lying loose.
// - On Awake it fills the parts left unset from its own object: the pick-up trigger (its
//   sphere collider), the solid collider (its box collider) and the rigid body.
// - IsEquipped(v): false first detaches it from its parent (keeping its world pose); held it
//   is kinematic without gravity with both colliders off, loose it is dynamic with gravity and
//   both colliders on.
// - SetPreset keeps the preset and gives the laser its maxDistance.
// - Shoot(type, damage, movement, from, rotation): a projectile made from the template `type`
//   (none: nothing, null) carries a copy of the damage from `from` along `rotation`, flying by
//   `movement` (none: straight ahead at the default speed); then the
//   muzzle flash (the effect pools' MuzzleFlashName at MuzzleFlashPosition; skipped when
//   missing) and the preset's ShootSound at the muzzle.
//   Every shot that leaves (a projectile was made) raises the static ShotFired, so one
//   listener (the run's summary) hears the shots of every weapon.
// - A solid contact raises CollisionInvoked and logs "{weapon} collided with {other}" in red.
// GunWeapon aims (laser on, turned to the target) and shoots with a spread; MeleeWeapon does
// neither.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"
#include "game/combat/DamageObject.h"
#include "game/combat/weapons/ProjectileMovement.h"
#include "game/combat/weapons/WeaponPreset.h"

namespace game {

class EffectsPoolsManger;
class Projectile;
class WeaponLaser;

class WeaponController : public engine::Component {
 public:
  WeaponController() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::Rigidbody> rigidBody;
  engine::Ref<engine::BoxCollider> collider;
  engine::Ref<engine::SphereCollider> detectTrigger;
  engine::Ref<WeaponLaser> Laser;
  engine::Ref<engine::GameObject> MuzzleFlashPosition;
  engine::Event<engine::GameObject*> CollisionInvoked;
  static inline engine::Event<const WeaponController&> ShotFired;
  // Where the muzzle flash comes from (the holder's effect pools; none: no flash).
  EffectsPoolsManger* effectsPools = nullptr;

  virtual void Aim(const engine::Vector3& target) = 0;
  virtual void StopAim() = 0;
  // A shot along the weapon's line of fire; the projectile, or null.
  virtual Projectile* Shoot(const std::string& type, const DamageObjectPtr& damage, ProjectileMovementPtr movement,
                            float spreadRadius, float distance) = 0;
  Projectile* Shoot(const std::string& type, const DamageObjectPtr& damage, ProjectileMovementPtr movement,
                    const engine::Vector3& from, const engine::Quaternion& rotation);
  Projectile* SpawnProjectile(const std::string& type, const DamageObjectPtr& damage, ProjectileMovementPtr movement);
  // A weapon of `preset` lying loose at `position` (physics and pick-up trigger on, layer
  // "Default"); null when the preset's hand names no template that carries a weapon.
  static WeaponController* PlaceLoose(const WeaponPreset& preset, const engine::Vector3& position);
  // A weapon that can be picked up: its body free (in a hand or in flight it is kinematic).
  static bool IsLoose(const WeaponController* weapon);
  // A forward flight at `speed`, turning toward `follow` at `turnSpeed` while it exists (no
  // follow: straight), hitting only `only` when set.
  static ProjectileMovementPtr ForwardMovement(float speed, float turnSpeed, engine::Transform* follow,
                                               AbstractUnit* only = nullptr);
  void ShootEffects();

  const WeaponPreset& Preset() const { return preset; }
  void SetPreset(const WeaponPreset& value);
  bool IsEquipped() const { return isEquipped; }
  void IsEquipped(bool value);
  bool EnableLaser() const;
  void EnableLaser(bool value);
  engine::BoxCollider* Collider() const { return collider.Get(); }
  engine::SphereCollider* DetectTrigger() const { return detectTrigger.Get(); }
  engine::GameObject* MuzzleFlash() const { return MuzzleFlashPosition.Get(); }

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  WeaponPreset preset;
  bool isEquipped = false;
};

class GunWeapon : public WeaponController {
 public:
  engine::Ref<engine::GameObject> ProjectilePosition;

  void Aim(const engine::Vector3& target) override;
  void StopAim() override { EnableLaser(false); }
  Projectile* Shoot(const std::string& type, const DamageObjectPtr& damage, ProjectileMovementPtr movement,
                    float spreadRadius, float distance) override;
  using WeaponController::Shoot;
};

class MeleeWeapon : public WeaponController {
 public:
  void Aim(const engine::Vector3&) override {}
  void StopAim() override {}
  Projectile* Shoot(const std::string&, const DamageObjectPtr&, ProjectileMovementPtr, float, float) override {
    return nullptr;
  }
  using WeaponController::Shoot;
};

}  // namespace game
