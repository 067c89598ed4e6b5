#pragma once
// Vector and rectangle geometry.
//
// - GetRandom(range): uniform float between range.x and range.y (either order, both ends
//   included); one draw from the current engine's random source (the game's own source
//   when no engine is running), or from the source passed in.
// - IsBetween(range, value): value within [min, max] of the two components, ends included.
// - Vector2FromAngle(degrees): (cos, sin).
// - GetPointOnRect(rect, angle): the point on the border of `rect`, relative to its centre,
//   in the direction `angle` degrees clockwise from straight up (0 top centre, 45 the
//   top-right corner, 90 right centre). The direction is found on a square and stretched to
//   the rectangle, so corners sit at 45, 135, 225 and 315 whatever the shape. A non-finite
//   angle gives the centre.

#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace game {

struct VectorUtility {
  static float GetRandom(const engine::Vector2& range);
  static float GetRandom(const engine::Vector2& range, engine::RandomSource& random) {
    return random.Range(range.x, range.y);
  }
  static bool IsBetween(const engine::Vector2& range, float value) {
    return value >= engine::Mathf::Min(range.x, range.y) && value <= engine::Mathf::Max(range.x, range.y);
  }
  static engine::Vector2 Vector2FromAngle(float degrees);
  static engine::Vector2 GetPointOnRect(const engine::Rect& rect, float angle);
};

}  // namespace game
