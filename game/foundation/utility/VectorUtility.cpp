/*
 * Picks random floats from a range and turns angles into points on a circle or a rectangle's
 * border.
 */
#include "game/foundation/utility/VectorUtility.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/foundation/utility/GameRandom.h"

namespace game {

float VectorUtility::GetRandom(const engine::Vector2& range) {
  engine::Engine* current = engine::Engine::Current();
  return GetRandom(range, current ? current->Random() : GameRandom());
}

engine::Vector2 VectorUtility::Vector2FromAngle(float degrees) {
  float radians = degrees * engine::Mathf::Deg2Rad;
  return {std::cos(radians), std::sin(radians)};
}

engine::Vector2 VectorUtility::GetPointOnRect(const engine::Rect& rect, float angle) {
  if (!std::isfinite(angle)) return engine::Vector2::zero();
  float a = std::fmod(angle, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a = 0.0f;  // a tiny negative angle wraps to 360 in float

  // Angle from the vertical axis within the quadrant, in [0, 90].
  float q;
  // Folds the four quadrants into one by symmetry, so only 0 to 90 is solved; 135 and 315 both
  // become 45.
  if (a <= 90.0f)
    q = a;
  else if (a <= 180.0f)
    q = 180.0f - a;
  else if (a <= 270.0f)
    q = a - 180.0f;
  else
    q = 360.0f - a;

  // Walks the border of a unit square: one side is fixed at 1 and the tangent gives the other. For
  // q = 30 this gives (0.577, 1), so a 4 by 2 rect yields (1.155, 1).
  float horizontal, vertical;
  if (q > 45.0f) {
    horizontal = 1.0f;
    vertical = std::tan((90.0f - q) * engine::Mathf::Deg2Rad);
  } else {
    horizontal = std::tan(q * engine::Mathf::Deg2Rad);
    vertical = 1.0f;
  }
  float x = horizontal * rect.width * 0.5f;
  float y = vertical * rect.height * 0.5f;
  if (a >= 180.0f) x = -x;
  if (a >= 90.0f && a < 270.0f) y = -y;
  return {x, y};
}

}  // namespace game
