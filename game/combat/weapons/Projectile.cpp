#include "game/combat/weapons/Projectile.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitUtility.h"

namespace game {

void Projectile::SetDamage(const DamageObjectPtr& damage) { _damage = DamageObject::Copy(damage); }

void Projectile::StartMovement(const engine::Vector3& from, const engine::Quaternion& rotation) {
  transform().setPosition(from);
  transform().setRotation(rotation);
  if (auto* trigger = gameObject().GetComponent<engine::Collider>()) trigger->isTrigger = true;
  _age = 0;
  _moving = true;
}

void Projectile::FixedUpdate() {
  if (!_moving) return;
  const float dt = engine::Time::fixedDeltaTime();
  transform().setPosition(transform().position() + transform().forward() * (_speed * dt));
  _age += dt;
  if (_age >= lifetime) Finish();
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
  if (!_moving) return;
  engine::GameObject& object = other.gameObject();
  if (object.GetComponent<WeaponController>()) return;
  const int layer = object.layer();
  if (layer == UnitUtils::StageLayer() || layer == UnitUtils::EnvironmentLayer()) {
    Finish();
    return;
  }
  AbstractUnit* unit = object.GetComponent<AbstractUnit>();
  AbstractUnit* shooter = _damage ? _damage->Inflictor() : nullptr;
  if (!unit || !_damage || unit == shooter) return;
  if (shooter && !shooter->HitLayerMask.Contains(layer)) return;
  unit->TakeHit(_damage);
  Finish();
}

void Projectile::Finish() {
  _moving = false;
  if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(&gameObject());
}

}  // namespace game
