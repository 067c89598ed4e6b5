#pragma once
// What a frame draws, as a flat list of simple shapes and texts in screen pixels
// (origin at the top-left, y down). The UI tree and the world view fill it; a renderer
// (the SDL window, or the software renderer of a headless screenshot) draws it in order.
// Keeping this list free of SDL lets everything that produces pictures run in tests.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class DrawKind { FillRect, OutlineRect, FillEllipse, Line, Text, FillPolygon };
enum class TextAlign { Left, Center, Right };

struct DrawCommand {
  DrawKind kind = DrawKind::FillRect;
  Rect rect;                  // FillRect, OutlineRect, FillEllipse, Text (the box the text is placed in)
  Color color = Color::white();
  float thickness = 1;        // OutlineRect, Line
  Vector2 from, to;           // Line
  std::vector<Vector2> points;  // FillPolygon (convex)
  std::string text;           // Text (UTF-8)
  std::string font;           // Text: a font name from content; empty = the default font
  int fontSize = 24;          // Text, in pixels
  TextAlign align = TextAlign::Left;
  bool bold = false;
  bool italic = false;
  bool clip = false;          // when set, drawing is limited to clipRect
  Rect clipRect;
};

class DrawList {
 public:
  void Clear() { _commands.clear(); }
  const std::vector<DrawCommand>& Commands() const { return _commands; }
  std::size_t Size() const { return _commands.size(); }
  DrawCommand& At(std::size_t i) { return _commands[i]; }

  DrawCommand& FillRect(const Rect& r, const Color& c);
  DrawCommand& OutlineRect(const Rect& r, const Color& c, float thickness = 1);
  DrawCommand& FillEllipse(const Rect& r, const Color& c);
  DrawCommand& Line(Vector2 a, Vector2 b, const Color& c, float thickness = 1);
  DrawCommand& Text(const Rect& box, std::string text, const Color& c, int fontSize, TextAlign align = TextAlign::Left);
  DrawCommand& FillPolygon(std::vector<Vector2> points, const Color& c);
  // Texts of every Text command, in order (tests read what a screen shows).
  std::vector<std::string> Texts() const;

 private:
  std::vector<DrawCommand> _commands;
};

// Something that adds to the frame's picture (a canvas, the world view).
class IDrawSource {
 public:
  virtual ~IDrawSource() = default;
  // Lower orders draw first (the world view before the UI).
  virtual int DrawOrder() const { return 0; }
  virtual void CollectDraw(DrawList& list, int screenWidth, int screenHeight) = 0;
};

}  // namespace engine
