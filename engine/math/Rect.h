#pragma once
// An axis-aligned 2D rectangle: corner (x, y) and size (width, height), in whatever units
// the caller uses (screen pixels, world metres along x and y).
//
// Rules:
// - xMin() is x and xMax() is x + width (likewise for y); a negative width or height gives
//   an inverted rectangle, which MinMaxRect and FromPoints never make.
// - Contains(p) includes the min edges and excludes the max edges, so rectangles that tile
//   the plane never both contain a point. Contains(p, true) accepts inverted rectangles.

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  // The rectangle spanned by two opposite corners, in any order.
  static constexpr Rect FromPoints(const Vector2& a, const Vector2& b) {
    Vector2 lo = Vector2::Min(a, b), hi = Vector2::Max(a, b);
    return MinMaxRect(lo.x, lo.y, hi.x, hi.y);
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  constexpr bool Contains(const Vector2& p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Contains(const Vector2& p, bool allowInverse) const {
    if (!allowInverse) return Contains(p);
    return FromPoints(min(), max()).Contains(p);
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

}  // namespace engine
