/*
 * Stores a box by its middle and computes its corners on demand, so a change to either field shows
 * in the next call. Both tests work on those corners, axis by axis.
 */
#pragma once
// An axis-aligned box in world space: centre and half extents (extents).

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size, not the half: a size of (2, 4, 6) is stored as extents (1, 2, 3).
  constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

  // Corners 1 and 5 on an axis give centre 3 and extent 2. `min` must not exceed `max`: swapped
  // corners make negative extents, and Contains is then false for any point.
  static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
  }

  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr Vector3 size() const { return extents * 2.0f; }

  // Boundaries included.
  constexpr bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Touching boxes intersect.
  constexpr bool Intersects(const Bounds& o) const {
    // The boxes must overlap on x, y and z; a gap on one axis is enough to part them.
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
  }
};

}  // namespace engine
