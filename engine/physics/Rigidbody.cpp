/*
 * Turns forces and torques into velocity changes and ties a body's membership of the physics world
 * to its enabled state; nothing here moves the body by its velocity, which is left to the world's
 * step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Rigidbody::Rigidbody() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

Rigidbody::~Rigidbody() {
  if (_world) _world->Unregister(*this);
}

Vector3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(const Vector3& p) { transform().setPosition(p); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(const Quaternion& q) { transform().setRotation(q); }

namespace {
// Force and Impulse divide by mass; Force and Acceleration spread over one fixed step. With dt
// 0.02 and mass 2, an amount of 10 adds 0.1 as Force, 0.2 as Acceleration, 5 as Impulse and 10 as
// VelocityChange.
Vector3 VelocityChange(const Vector3& amount, ForceMode mode, float mass) {
  float dt = Time::fixedDeltaTime();
  switch (mode) {
    case ForceMode::Force: return amount * (dt / mass);
    case ForceMode::Acceleration: return amount * dt;
    case ForceMode::Impulse: return amount / mass;
    case ForceMode::VelocityChange: return amount;
  }
  return Vector3::zero();
}
}  // namespace

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic) return;
  velocity += VelocityChange(force, mode, SafeMass());
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic) return;
  angularVelocity += VelocityChange(torque, mode, 1.0f);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(gameObject().engine()).Register(*this); }

void Rigidbody::OnDisable() {
  if (_world) _world->Unregister(*this);
}

}  // namespace engine
