#pragma once
// What the renderer draws of the UI, in order (later items on top).
//
// Collect() updates the canvases (Canvas::UpdateCanvases) and lists every graphic
// that is drawn (Graphic::IsDrawn; a Mask's own graphic only with showMaskGraphic), in
// draw order, with its geometry in screen pixels (bottom-left origin) and in root-canvas
// units, its final colour (tint and canvas-group alpha applied) and its clip rectangle.
// The renderer reads the rest from the graphic itself (dynamic_cast to Image for the
// sprite and fill, to Text for the runs, font and alignment).

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class Graphic;

struct UiDrawItem {
  Graphic* graphic = nullptr;
  Canvas* rootCanvas = nullptr;
  // Corners on the screen: bottom-left, top-left, top-right, bottom-right (rotation kept).
  std::array<Vector2, 4> screenCorners{};
  Rect screenRect;   // their bounds
  Rect canvasRect;   // bounds in root-canvas units, origin at its lower-left
  // Screen pixels per canvas unit (font sizes and line widths scale by it).
  float pixelsPerUnit = 1.0f;
  Color color;
  bool clipped = false;
  Rect clipRect;     // screen pixels, when clipped
};

struct UiDrawList {
  static std::vector<UiDrawItem> Collect();
};

}  // namespace engine
