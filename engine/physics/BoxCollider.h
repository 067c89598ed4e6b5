#pragma once
// A box: centre and size in local space, scaled by the world scale, turned by the world
// rotation.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const Vector3& center, const Vector3& size) : center(center), size(size) {}

  Vector3 center;
  Vector3 size{1.0f, 1.0f, 1.0f};

  WorldShape ComputeWorldShape() const override;
  const WorldShape& worldShape() const override;
};

}  // namespace engine
