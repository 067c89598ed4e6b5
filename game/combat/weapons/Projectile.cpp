/*
 * Carries a hit along an exchangeable movement and delivers it by contact or by a blast. A
 * launcher takes a projectile, sets damage, conditions and movement through the chained setters,
 * then calls StartMovement. Update and FixedUpdate only pass ticks to the movement. Contact and
 * blast choose their units through GetHittableUnit, and both end in Finish, which returns the
 * object to its pool or destroys it.
 */
#include "game/combat/weapons/Projectile.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/foundation/pools/PoolsManager.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/effects/EffectPoolableElement.h"
#include "game/effects/EffectsPoolsManger.h"
#include "game/effects/EffectSelector.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitType.h"

namespace game {

namespace {
// The collider may sit on a child object, so the parents are searched when the object itself has
// no unit.
AbstractUnit* UnitOf(engine::Collider& collider) {
  engine::GameObject& object = collider.gameObject();
  if (auto* unit = object.GetComponent<AbstractUnit>()) return unit;
  return object.GetComponentInParent<AbstractUnit>();
}
}  // namespace

Projectile* Projectile::Take(const std::string& key) {
  if (key.empty()) return nullptr;
  // The pool is looked up before retrieving, so a key without one falls through to the template
  // below.
  if (PoolsManager* pools = PoolsManager::Instance())
    if (pools->Find(typeid(Projectile), key)) return pools->RetrieveElement<Projectile>(key);
  engine::Engine* engine = engine::Engine::Current();
  if (!engine || !engine::TemplateRegistry::Of(*engine).Has(key)) return nullptr;
  engine::GameObject* object = engine::TemplateRegistry::Of(*engine).Instantiate(key);
  Projectile* projectile = object ? object->GetComponent<Projectile>() : nullptr;
  // A template without a Projectile component is of no use here; its fresh instance is destroyed
  // so it does not stay in the scene.
  if (!projectile && object) engine->Destroy(object);
  return projectile;
}

Projectile& Projectile::SetDamage(const DamageObjectPtr& damage) {
  _damage = DamageObject::Copy(damage);
  if (_damage && _damage->effects.effect && !_damage->effects.effect->tag.empty()) _hitEffect = _damage->effects.effect->tag;
  // Both conditions go back to true, so SetHitConditions has to be called after SetDamage to have
  // an effect.
  _mustHit = true;
  _mustHitEnemy = true;
  return *this;
}

Projectile& Projectile::SetHitConditions(bool mustHit, bool hitEnemy) {
  _mustHit = mustHit;
  _mustHitEnemy = hitEnemy;
  return *this;
}

Projectile& Projectile::SetMovement(std::shared_ptr<IProjectileMovement> movement) {
  _projectileMovement = std::move(movement);
  // Cleared so that a target chosen for an earlier movement does not limit what this one can hit.
  _selectedTarget = nullptr;
  if (_projectileMovement) _projectileMovement->SetProjectile(this);
  return *this;
}

void Projectile::StartMovement(const engine::Vector3& position, const engine::Quaternion& rotation) {
  transform().setPosition(position);
  transform().setRotation(rotation);
  StartMovement();
}

void Projectile::StartMovement() {
  // The collider is an enabled trigger for the flight only; Reset turns both settings off again.
  if (auto* trigger = gameObject().GetComponent<engine::Collider>()) {
    trigger->isTrigger = true;
    trigger->setEnabled(true);
  }
  if (_projectileMovement) _projectileMovement->OnMoveStart();
  if (!Launched.Empty()) Launched.Raise(this);
}

void Projectile::StopMovement() {
  if (_projectileMovement) _projectileMovement->OnMoveStop();
}

bool Projectile::IsMoving() const {
  // A movement not derived from AbstractProjectileMovement counts as not moving, so OnTriggerEnter
  // ignores its contacts.
  auto* movement = dynamic_cast<AbstractProjectileMovement*>(_projectileMovement.get());
  return movement && movement->IsMoving();
}

// True makes OnTriggerEnter skip the contact: the other object holds a WeaponController, or this
// projectile has no damage to deliver.
bool Projectile::CanReceiveDamage(engine::Collider& collider) const {
  return collider.gameObject().GetComponent<WeaponController>() || !_damage;
}

AbstractUnit* Projectile::GetHittableUnit(engine::Collider& collider) const {
  AbstractUnit* unit = UnitOf(collider);
  // A selected target overrides every test below: that unit alone can be hit, even when _mustHit
  // is false.
  if (AbstractUnit* selected = _selectedTarget.Get()) return unit == selected ? unit : nullptr;
  if (!_mustHit || !unit) return nullptr;
  if (_damage && unit == _damage->Inflictor()) return nullptr;
  // Turning hitEnemy off spares units of type Enemy only; other types can still be hit.
  if (unit->unitType == UnitType::Enemy && !_mustHitEnemy) return nullptr;
  return unit;
}

void Projectile::SendDamage(AbstractUnit* unit) {
  if (!unit || !_damage) return;
  unit->TakeHit(_damage);
  if (!UnitHit.Empty()) UnitHit.Raise(unit);
}

void Projectile::PlayHitEffect(const engine::Vector3& position) {
  if (!_effectsPoolsManger || _hitEffect.empty()) return;
  if (EffectPoolableElement* effect = _effectsPoolsManger->RetrieveEffect(_hitEffect)) effect->transform().setPosition(position);
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
  if (!IsMoving() || CanReceiveDamage(other)) return;
  AbstractUnit* unit = GetHittableUnit(other);
  if (!unit) return;
  // Movement stops before the damage goes out, so a contact raised while the hit is handled no
  // longer finds a moving projectile.
  StopMovement();
  SendDamage(unit);
  Finish();
}

void Projectile::Explode(float splashRadius) {
  // Taken first, so the overlap and the effect share one point whatever the hits do to the
  // projectile.
  const engine::Vector3 at = transform().position();
  if (_damage) {
    // A unit carries a body capsule and a trigger: one hit per unit, not per collider.
    std::vector<AbstractUnit*> hit;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(at, splashRadius)) {
      AbstractUnit* unit = collider ? GetHittableUnit(*collider) : nullptr;
      if (!unit || std::find(hit.begin(), hit.end(), unit) != hit.end()) continue;
      hit.push_back(unit);
    }
    // Damage is sent after the search has finished, so reactions to a hit cannot disturb the walk
    // over the colliders.
    for (AbstractUnit* unit : hit) SendDamage(unit);
  }
  // Reached without damage too: such a projectile hurts nobody but still shows its effect and
  // ends.
  StopMovement();
  PlayHitEffect(at);
  Finish();
}

void Projectile::Update() {
  if (_projectileMovement) _projectileMovement->FrameTick();
}

void Projectile::FixedUpdate() {
  if (_projectileMovement) _projectileMovement->PhysicsTick();
}

void Projectile::Reset() {
  // Leftover velocity would otherwise carry over into the next use of the object.
  if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>()) body->velocity = {};
  if (auto* collider = gameObject().GetComponent<engine::Collider>()) {
    collider->isTrigger = false;
    collider->setEnabled(false);
  }
  StopMovement();
}

void Projectile::OnDisable() {
  ProgressivePoolObject::OnDisable();
  // Made from its template outside any pool: nothing takes it back, so it goes.
  if (!pool() && !gameObject().IsPendingDestroy()) gameObject().engine().Destroy(&gameObject());
}

// The object must not be used for a new flight after this, except by taking it again.
void Projectile::Finish() {
  if (pool())
    ReturnElement();
  else if (!gameObject().IsPendingDestroy())
    gameObject().engine().Destroy(&gameObject());
}

}  // namespace game
