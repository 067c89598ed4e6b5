#pragma once
// A shot in flight: a pooled object that carries its own copy of a hit, moves by a pluggable
// movement and hits the first unit it may hit, on contact or when it explodes, then goes
// back to its pool (or is destroyed when it came from no pool). Auto-hide (hideTime) bounds
// a flight that hits nothing.
// - Setters chain: SetDamage(hit) keeps a copy (its effect's name becomes the hit-effect key;
//   MustHit and MustHitEnemy on), SetHitConditions(mustHit, hitEnemy), SetMovement(m) (clears
//   SelectedTarget, then m.SetProjectile, which may set it again), StartMovement(at,
//   rotation) (placed and turned, its collider an enabled trigger, the movement started).
// - Contact rule CanReceiveDamage(collider): true, the contact is ignored, when the collider
//   belongs to a weapon or the projectile carries no hit.
// - Hit rule GetHittableUnit(collider): with a SelectedTarget only that unit; else the unit
//   when MustHit, not the hit's inflictor, and not an enemy unless MustHitEnemy.
// - Contact: ignored, or no hittable unit → it flies on; else it stops, the unit takes the
//   hit, back to the pool (no hit effect).
// - Explode(r): every unit with a collider within r that the hit rule accepts takes the hit
//   once (a unit with several colliders once), the hit effect plays at the projectile, back
//   to the pool; an explosion reaching nobody still plays the effect and ends the flight.
// - Reset (back to the pool): no velocity, collider neither trigger nor enabled, stopped.
// Launched and UnitHit (static) tell the run's counters of every projectile fired and every
// unit a projectile hit.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/combat/DamageObject.h"
#include "game/combat/weapons/ProjectileMovement.h"
#include "game/foundation/pools/ProgressivePoolObject.h"

namespace engine {
class Collider;
}

namespace game {

class EffectsPoolsManger;

class Projectile : public ProgressivePoolObject {
 public:
  static inline engine::Event<Projectile*> Launched;
  static inline engine::Event<AbstractUnit*> UnitHit;

  Projectile() { wantsLateUpdate = false; }

  // One of `key`: from the projectile pool of that key when there is one, else made from the
  // object template of that name (such a one is destroyed where a pooled one goes back);
  // none, with nothing made, for an unknown key.
  static Projectile* Take(const std::string& key);

  void Construct(EffectsPoolsManger* effects) { _effectsPoolsManger = effects; }
  Projectile& SetDamage(const DamageObjectPtr& damage);
  Projectile& SetHitConditions(bool mustHit, bool hitEnemy);
  Projectile& SetMovement(std::shared_ptr<IProjectileMovement> movement);
  void StartMovement(const engine::Vector3& position, const engine::Quaternion& rotation);
  void StartMovement();
  void StopMovement();
  void Explode(float splashRadius);
  void SendDamage(AbstractUnit* unit);
  AbstractUnit* GetHittableUnit(engine::Collider& collider) const;
  bool CanReceiveDamage(engine::Collider& collider) const;
  void PlayHitEffect(const engine::Vector3& position);

  const DamageObjectPtr& Damage() const { return _damage; }
  AbstractUnit* SelectedTarget() const { return _selectedTarget.Get(); }
  void SelectedTarget(AbstractUnit* unit) { _selectedTarget = unit; }
  bool MustHit() const { return _mustHit; }
  bool MustHitEnemy() const { return _mustHitEnemy; }
  const std::string& HitEffect() const { return _hitEffect; }
  IProjectileMovement* Movement() const { return _projectileMovement.get(); }
  bool IsMoving() const;

  void Reset() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Finish();

  DamageObjectPtr _damage;
  std::string _hitEffect = "hitEffect";
  bool _mustHit = true;
  bool _mustHitEnemy = true;
  std::shared_ptr<IProjectileMovement> _projectileMovement;
  engine::Ref<AbstractUnit> _selectedTarget;
  EffectsPoolsManger* _effectsPoolsManger = nullptr;
};

}  // namespace game
