#pragma once
// Base of the box, sphere and capsule colliders.
//
// - A collider takes part in contacts and queries while it is enabled, its object is active
//   in the hierarchy and neither is being destroyed. It registers with the engine's
//   physics world in OnEnable and leaves it in OnDisable.
// - Its layer is its own object's layer, read at each step and each query.
// - Local sizes are scaled by the transform's world scale (lossyScale); the shape turns
//   with the world rotation, any rotation. A non-uniform scale under a turned parent (a
//   skew) is approximated by scaling along the collider's own axes. See WorldShape.h for
//   the approximated contact cases.
// - attachedRigidbody: the nearest enabled Rigidbody on this object or up its parents; a
//   collider without one is static.
// - isTrigger: reports overlaps (OnTriggerEnter/Exit) instead of pushing.
// - worldShape() keeps the shape it made while the transform's WorldStamp() and the
//   collider's own sizes (centre, size, radius, height, direction) stay bit for bit the
//   same, so a collider that does not move costs a stamp walk, not a placement.

#include <array>
#include <cstdint>

#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;

  int layer() const { return gameObject().layer(); }
  // World bounds at the current pose.
  Bounds bounds() const;
  Rigidbody* attachedRigidbody() const;

  // The shape at the current pose, in world space, made afresh.
  virtual WorldShape ComputeWorldShape() const = 0;
  // The same, kept between calls while neither the pose nor the sizes changed.
  virtual const WorldShape& worldShape() const = 0;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  // Capsules of two moving bodies push each other apart.
  explicit Collider(bool capsule);

  // The sizes a shape is made from, as their bits.
  using ShapeKey = std::array<std::uint32_t, 6>;
  // The kept shape when the pose and `key` are those it was made from, else make() kept.
  template <class F>
  const WorldShape& KeptShape(const ShapeKey& key, F&& make) const {
    const std::uint64_t stamp = gameObject().transform().WorldStamp();
    if (stamp != _shapeStamp || key != _shapeKey) {
      _shape = make();
      _shapeStamp = stamp;
      _shapeKey = key;
    }
    return _shape;
  }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  int _stepIndex = -1;
  Rigidbody* _cachedBody = nullptr;
  std::uint64_t _cachedEpoch = 0;  // 0: nothing cached
  bool _capsule = false;
  int _querySlot = -1;  // the entry's index in the world's query bounds at the last sync
  mutable std::uint64_t _shapeStamp = ~std::uint64_t{0};
  mutable ShapeKey _shapeKey{};
  mutable WorldShape _shape;
};

}  // namespace engine
