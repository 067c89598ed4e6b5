/*
 * Builds a sphere's world shape from its transform and keeps it under a key made of the exact bits
 * of its own fields.
 */
#include "engine/physics/SphereCollider.h"

#include <bit>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  // Absolute values keep a mirrored axis positive: scale (-3, 1, 2) gives 3, so radius 0.5 becomes
  // 1.5.
  float scale = Mathf::Max(std::fabs(s.x), Mathf::Max(std::fabs(s.y), std::fabs(s.z)));
  return WorldShape::Sphere(t.TransformPoint(center), radius * scale);
}

const WorldShape& SphereCollider::worldShape() const {
  const ShapeKey key{std::bit_cast<std::uint32_t>(center.x), std::bit_cast<std::uint32_t>(center.y),
                     std::bit_cast<std::uint32_t>(center.z), std::bit_cast<std::uint32_t>(radius), 0, 0};
  return KeptShape(key, [this] { return SphereCollider::ComputeWorldShape(); });
}

}  // namespace engine
