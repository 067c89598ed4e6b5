#pragma once
// A container a unit holds in its right hand and throws (the potion, the grenade).
//
// - Made with its collider off. Init(settings, thrower): gravity off, collider off; while the
//   collider is off it is put back on the hand after every frame's updates.
// - Throw(point): logs "Throw potion container", leaves the hand, collider on, flies along the
//   model's height curve to the point (ThrowController, start lerp searched); at the end of
//   the flight gravity comes on and it falls from wherever the flight left it.
// - A trigger contact with an object on one of triggerLayers breaks it where it is; the
//   thrower's own colliders never do (it leaves from inside the thrower).
// - PoisonContainer::BreakContainer: logs "Break potion container", stops its routines,
//   gravity off, leaves a poison field (the `field` template, the model's poison settings, the
//   thrower), shows the spawnEffect from the pools there and destroys itself.
// - GrenadeContainer::BreakContainer: the same log, stops, gravity off, destroys itself; it
//   hurts nobody.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class AbstractUnit;
class AbstractThrowSkillModel;
class ThrowController;

class AbstractThrowableContainer : public engine::Component {
 public:
  AbstractThrowableContainer() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
  }

  engine::LayerMask triggerLayers;

  void Init(const AbstractThrowSkillModel& model, AbstractUnit* thrower);
  void Throw(const engine::Vector3& point);
  void EndOfThrow();
  engine::Rigidbody* Rb();
  virtual void BreakContainer(const engine::Vector3& position) = 0;

  void Awake() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // Stops the flight, gravity off: the part of a break both containers share.
  void StopFlying();

  ThrowController* thrower = nullptr;
  const AbstractThrowSkillModel* settings = nullptr;
  engine::Ref<AbstractUnit> receiver;
  engine::Collider* col = nullptr;
  engine::Rigidbody* rigidbody = nullptr;
  bool broken = false;
};

class PoisonContainer : public AbstractThrowableContainer {
 public:
  std::string spawnEffect;
  std::string field;  // the poison field's template
  void BreakContainer(const engine::Vector3& position) override;
};

class GrenadeContainer : public AbstractThrowableContainer {
 public:
  std::string spawnEffect;
  void BreakContainer(const engine::Vector3& position) override;
};

}  // namespace game
