#pragma once
// A body the physics world moves: velocity, gravity, kinematic flag, axis freezes.
//
// - The pose IS the object's transform: writing the transform teleports the body, and
//   MovePosition / MoveRotation take effect at once for kinematic and moving bodies alike.
// - Each physics step, a non-kinematic body gets world gravity (when useGravity), its drag,
//   then moves by velocity * dt; contacts push it out of solid static and kinematic
//   colliders and remove the velocity going into them; ground contacts apply
//   groundFriction to the horizontal velocity. Kinematic bodies are moved only by code.
// - Frozen position axes keep their velocity component at 0 and are never moved by the
//   step (nor by pushes); frozen rotation axes zero those angular velocity components.
// - Angular velocity (radians per second, world axes) only turns the transform; contacts
//   never change it. AddTorque uses unit inertia.
// - AddForce: Force is mass-scaled and over one fixed step, Acceleration over one fixed
//   step, Impulse mass-scaled at once, VelocityChange at once. Kinematic bodies ignore it.
// - A collider belongs to the nearest enabled body up its parent chain; a disabled body
//   or one on an inactive object takes no part in the step.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4) | (1 << 5) | (1 << 6),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  Vector3 velocity;
  Vector3 angularVelocity;  // radians per second, world axes
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  float mass = 1.0f;            // values below 1e-7 read as 1e-7
  float drag = 0.0f;            // per second: v *= 1 / (1 + drag * dt)
  float angularDrag = 0.05f;    // the same for the spin
  float groundFriction = 0.0f;  // per second, on horizontal velocity while resting on something

  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  void MovePosition(const Vector3& p) { setPosition(p); }
  void MoveRotation(const Quaternion& q) { setRotation(q); }

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  bool IsFrozen(RigidbodyConstraints flags) const { return HasAny(constraints, flags); }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  float SafeMass() const { return mass < 1e-7f ? 1e-7f : mass; }
  PhysicsWorld* _world = nullptr;
  int _stepIndex = -1;
};

}  // namespace engine
