#pragma once
// A sphere: centre in local space; the radius scales by the largest world scale axis.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const Vector3& center, float radius) : center(center), radius(radius) {}

  Vector3 center;
  float radius = 0.5f;

  WorldShape ComputeWorldShape() const override;
  const WorldShape& worldShape() const override;
};

}  // namespace engine
