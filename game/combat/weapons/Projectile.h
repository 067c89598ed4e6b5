#pragma once
// A shot in flight (the least of it the weapons need; the enemies' projectiles build on it).
// - SetDamage(copy): the hit it carries (its own copy). SetMovement(speed): metres a second.
// - StartMovement(from, rotation): placed there facing along rotation, its trigger on; it
//   flies straight each physics step.
// - The first unit of the other side (the carrier's hit layers) its trigger meets takes the
//   hit through its combat hub; a wall or the floor stops it; colliders of weapons are
//   ignored. Then, or after `lifetime` seconds, it is destroyed.
// Hit counts for the summary: Fired and Hit count every projectile of the engine's run.

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/combat/DamageObject.h"

namespace engine {
class Collider;
}

namespace game {

class Projectile : public engine::Component {
 public:
  Projectile() {
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  float lifetime = 3;

  void SetDamage(const DamageObjectPtr& damage);
  void SetMovement(float speed) { _speed = speed; }
  void StartMovement(const engine::Vector3& from, const engine::Quaternion& rotation);
  const DamageObjectPtr& Damage() const { return _damage; }
  bool IsMoving() const { return _moving; }

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Finish();

  DamageObjectPtr _damage;
  float _speed = 0;
  float _age = 0;
  bool _moving = false;
};

}  // namespace game
