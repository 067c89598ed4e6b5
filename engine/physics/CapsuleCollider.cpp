/*
 * Turns the local capsule into a world segment with a radius, and keeps that shape until the pose
 * or one of the capsule's own values changes.
 */
#include "engine/physics/CapsuleCollider.h"

#include <bit>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  int axis = (direction == 0 || direction == 2) ? direction : 1;
  Vector3 s = t.lossyScale();
  float along = std::fabs(s[axis]);
  // The two other axes follow by wrapping round: for axis 2 they are 0 and 1.
  float across = Mathf::Max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
  float r = std::fabs(radius) * across;
  // The segment joins the centres of the caps, so one radius comes off half the height: height 2
  // and radius 0.5 at scale 1 leave 0.5. With x scaled by 3 the radius is 1.5, the difference is
  // negative, and the clamp to 0 makes a sphere.
  float halfSegment = Mathf::Max(0.0f, std::fabs(height) * along * 0.5f - r);
  Vector3 unit;
  unit[axis] = 1.0f;
  Quaternion q = t.rotation();
  // Without rotation the axis stays exact; otherwise normalizing removes the length error of the
  // quaternion product.
  Vector3 dir = q == Quaternion::identity() ? unit : (q * unit).Normalized();
  Vector3 c = t.TransformPoint(center);
  return WorldShape::Capsule(c - dir * halfSegment, c + dir * halfSegment, r);
}

const WorldShape& CapsuleCollider::worldShape() const {
  const ShapeKey key{std::bit_cast<std::uint32_t>(center.x), std::bit_cast<std::uint32_t>(center.y),
                     std::bit_cast<std::uint32_t>(center.z), std::bit_cast<std::uint32_t>(radius),
                     std::bit_cast<std::uint32_t>(height),   static_cast<std::uint32_t>(direction)};
  return KeptShape(key, [this] { return CapsuleCollider::ComputeWorldShape(); });
}

}  // namespace engine
