#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Vector3 half = Vector3::Scale(size, t.lossyScale()) * 0.5f;
  return WorldShape::Box(t.TransformPoint(center), t.rotation(), half);
}

}  // namespace engine
