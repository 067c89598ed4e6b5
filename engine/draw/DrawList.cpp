/*
 * Appends commands to one vector, so call order is drawing order. Each method sets the fields its
 * kind needs, leaves the rest at their defaults and returns the new command, so a caller can still
 * set extras such as the font or the clip. The next append may reallocate the vector, so use that
 * reference before adding anything else.
 */
#include "engine/draw/DrawList.h"

namespace engine {

DrawCommand& DrawList::FillRect(const Rect& r, const Color& c) {
  DrawCommand& d = _commands.emplace_back();
  d.kind = DrawKind::FillRect;
  d.rect = r;
  d.color = c;
  return d;
}

DrawCommand& DrawList::OutlineRect(const Rect& r, const Color& c, float thickness) {
  // FillRect has already appended the entry; changing its kind in place keeps it at one command
  // per call.
  DrawCommand& d = FillRect(r, c);
  d.kind = DrawKind::OutlineRect;
  d.thickness = thickness;
  return d;
}

DrawCommand& DrawList::FillEllipse(const Rect& r, const Color& c) {
  DrawCommand& d = FillRect(r, c);
  d.kind = DrawKind::FillEllipse;
  return d;
}

DrawCommand& DrawList::Line(Vector2 a, Vector2 b, const Color& c, float thickness) {
  DrawCommand& d = _commands.emplace_back();
  d.kind = DrawKind::Line;
  d.from = a;
  d.to = b;
  d.color = c;
  d.thickness = thickness;
  return d;
}

DrawCommand& DrawList::Text(const Rect& box, std::string text, const Color& c, int fontSize, TextAlign align) {
  DrawCommand& d = FillRect(box, c);
  d.kind = DrawKind::Text;
  d.text = std::move(text);
  d.fontSize = fontSize;
  d.align = align;
  return d;
}

DrawCommand& DrawList::FillPolygon(std::vector<Vector2> points, const Color& c) {
  DrawCommand& d = _commands.emplace_back();
  d.kind = DrawKind::FillPolygon;
  d.points = std::move(points);
  d.color = c;
  return d;
}

std::vector<std::string> DrawList::Texts() const {
  std::vector<std::string> out;
  for (auto& c : _commands)
    if (c.kind == DrawKind::Text) out.push_back(c.text);
  return out;
}

}  // namespace engine
