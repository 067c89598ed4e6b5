/*
 * Turns the local box into a world shape and keeps it until the pose or a size changes.
 */
#include "engine/physics/BoxCollider.h"

#include <bit>

#include "engine/scene/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  // The size is scaled per axis and then halved: a size of 2 under a scale of 3 gives a half
  // extent of 3.
  Vector3 half = Vector3::Scale(size, t.lossyScale()) * 0.5f;
  return WorldShape::Box(t.TransformPoint(center), t.rotation(), half);
}

const WorldShape& BoxCollider::worldShape() const {
  // The key must hold each field that ComputeWorldShape reads, or a change to one would return the
  // old shape. Comparing bits lets a NaN match itself.
  const ShapeKey key{std::bit_cast<std::uint32_t>(center.x), std::bit_cast<std::uint32_t>(center.y),
                     std::bit_cast<std::uint32_t>(center.z), std::bit_cast<std::uint32_t>(size.x),
                     std::bit_cast<std::uint32_t>(size.y),   std::bit_cast<std::uint32_t>(size.z)};
  return KeptShape(key, [this] { return BoxCollider::ComputeWorldShape(); });
}

}  // namespace engine
