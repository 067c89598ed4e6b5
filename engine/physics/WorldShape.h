#pragma once
// A collider's shape placed in the world, and the geometric tests the physics world needs.
//
// Two kinds cover every collider:
// - Box: a centre, three unit axes and half extents along them (any rotation);
// - Capsule: a core segment a..b and a radius (a sphere is a capsule with a == b).
//
// Penetrate(s, o) gives the push that moves s out of o:
// - depth > 0: overlapping by depth along normal (unit, pointing from o toward s);
// - depth <= 0: apart (or touching at 0); -depth is the gap for capsule pairs and
//   capsule/box pairs, and a lower bound of the gap for box pairs.
// Approximations, kept deliberately small for a side-on game:
// - a capsule whose core segment reaches inside a box is pushed out along the box's face
//   axes only (exact for the upright capsules against level boxes);
// - box against box uses the separating axes of both boxes (edges included) and reports
//   the contact point as the other box's point nearest the first box's centre.
//
// Rays (RayCast) never hit a shape they start inside.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct WorldShape {
  enum class Kind : unsigned char { Box, Capsule };

  Kind kind = Kind::Capsule;
  // Box.
  Vector3 center;
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  Vector3 half;
  // Capsule.
  Vector3 a, b;
  float radius = 0.0f;
  // World bounds.
  Vector3 min, max;

  static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
  static WorldShape Capsule(const Vector3& a, const Vector3& b, float radius);
  static WorldShape Sphere(const Vector3& center, float radius) { return Capsule(center, center, radius); }

  void Translate(const Vector3& d);
  // The centre of the shape.
  Vector3 Center() const { return kind == Kind::Box ? center : (a + b) * 0.5f; }
};

struct Penetration {
  float depth = -1.0f;
  Vector3 normal;
  Vector3 point;
};

Penetration Penetrate(const WorldShape& s, const WorldShape& o);

struct RayResult {
  bool hit = false;
  float distance = 0.0f;
  Vector3 point;
  Vector3 normal;
};

// `direction` must be unit length.
RayResult RayCast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance);

}  // namespace engine
