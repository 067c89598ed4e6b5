#pragma once
// The game has no art: a sprite name maps to a colour, a simple shape and an optional
// short label, from content (content/ui/sprites.json):
//   { "sprites": { "button": { "color": "3A7BD5", "shape": "roundrect", "label": "" }, ... } }
// Shapes: "rect", "roundrect", "circle". An unknown sprite draws as a plain rectangle
// in the image's colour. Bad content is logged with the file and path; entries that
// cannot be read are skipped.

#include <map>
#include <string>

#include "engine/math/Color.h"

namespace engine {

struct SpriteStyle {
  enum class Shape { Rect, RoundRect, Circle };
  Color color = Color::white();
  Shape shape = Shape::Rect;
  std::string label;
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
