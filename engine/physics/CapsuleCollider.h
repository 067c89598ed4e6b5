#pragma once
// A capsule: centre, radius, total height (caps included) and the local axis it runs
// along (0 x, 1 y, 2 z; anything else reads as y).
// World size: the height scales by the world scale along that axis, the radius by the
// larger of the other two. A height below twice the radius makes a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(true) {}
  CapsuleCollider(const Vector3& center, float radius, float height, int direction = 1)
      : Collider(true), center(center), radius(radius), height(height), direction(direction) {}

  Vector3 center;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  WorldShape ComputeWorldShape() const override;
  const WorldShape& worldShape() const override;
};

}  // namespace engine
