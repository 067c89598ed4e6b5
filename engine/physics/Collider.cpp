/*
 * Connects a collider to its physics world and finds the body it belongs to. Enabling registers
 * it; disabling and destruction leave through the _world pointer, which is tested for null first.
 * The contact and hit records at the end answer from their collider and return null when they have
 * none.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Collider::Collider() : Collider(false) {}

Collider::Collider(bool capsule) : _capsule(capsule) {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

Collider::~Collider() {
  if (_world) _world->Unregister(*this, false);
}

// Goes through worldShape(), so a collider that has not moved reuses its kept shape.
Bounds Collider::bounds() const {
  const WorldShape& s = worldShape();
  return Bounds::FromMinMax(s.min, s.max);
}

// Starts at the collider's own object and climbs to the root. A disabled body, or one waiting to
// be destroyed, is passed over and the search goes on, so a parent's body can take its place.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
        if (rb->enabled() && !rb->IsPendingDestroy()) return rb;
  return nullptr;
}

// The world is that of the object's own engine, not of whichever engine is current.
void Collider::OnEnable() { PhysicsWorld::Of(gameObject().engine()).Register(*this); }

void Collider::OnDisable() {
  if (_world) _world->Unregister(*this);
}

// ---- hit and contact records ----------------------------------------------------------

GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }
// The body is looked up at the time of the call, so it can differ from the one at the moment of
// contact.
Rigidbody* Collision::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
