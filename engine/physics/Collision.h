#pragma once
// What OnCollisionEnter receives: the other collider of a new solid contact and where it is.
//
// - `normal` points from the other collider toward the receiver (the direction the receiver
//   was pushed out); the other side of the same contact receives it negated.
// - `relativeVelocity` is the receiver's body velocity minus the other's (a missing or
//   static body counts as still), taken before the step removed the approach, so a body
//   landing on the floor reads a downward value.
// - `point` is a point of the contact (on the surface of one of the two; approximate for a
//   box against a box).

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  Collider* collider = nullptr;  // the other collider
  Vector3 point;
  Vector3 normal;
  Vector3 relativeVelocity;

  GameObject* gameObject() const;
  Transform* transform() const;
  // The other collider's body, or null.
  Rigidbody* rigidbody() const;
};

}  // namespace engine
