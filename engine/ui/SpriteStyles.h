#pragma once
// The game has no art: a sprite name maps to a colour, a simple shape and an optional
// short label, from content (content/ui/sprites.json):
//   { "sprites": { "button": { "color": "3A7BD5", "shape": "roundrect", "label": "" }, ... } }
// Shapes: "rect", "roundrect", "circle". An unknown sprite draws as a plain rectangle
// in the image's colour. Bad content is logged with the file and path; entries that
// cannot be read are skipped.
//
// An icon adds a drawing over its shape: "glyph": { "color": "FFFFFF", "polygons":
// [[[x, y], ...], ...] }, each polygon convex, in the unit square of the image (0,0 its
// upper left, 1,1 its lower right), drawn in order in the glyph colour tinted like the
// shape. A polygon with fewer than three points or a point outside the square spoils
// the glyph: it is logged and the sprite keeps its plain shape.

#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

struct SpriteStyle {
  enum class Shape { Rect, RoundRect, Circle };
  Color color = Color::white();
  Shape shape = Shape::Rect;
  std::string label;
  Color glyphColor = Color::white();
  std::vector<std::vector<Vector2>> glyph;  // convex polygons in the unit square
};

class SpriteStyles {
 public:
  // Reads the file; returns the number of styles loaded (0 and a logged error on failure).
  int LoadFile(const std::string& path);
  int LoadText(const std::string& text, const std::string& sourceName);
  const SpriteStyle* Find(const std::string& name) const;
  void Set(const std::string& name, SpriteStyle style) { _styles[name] = std::move(style); }

 private:
  std::map<std::string, SpriteStyle> _styles;
};

}  // namespace engine
