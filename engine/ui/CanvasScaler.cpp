/*
 * Works out one scale factor from the current screen size; scaleFactor picks the mode and ScaleFor
 * does the arithmetic on its arguments alone.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/scene/Screen.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // At match 0.5, a 3840x1080 screen against 1920x1080 gives logs 1 and 0, middle 0.5, factor
  // about 1.41.
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  return std::exp2(Mathf::Lerp(logW, logH, match));
}

float CanvasScaler::scaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
  Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return ScaleFor(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
