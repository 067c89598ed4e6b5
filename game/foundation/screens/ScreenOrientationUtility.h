#pragma once
// The screen's orientation, read from its size: portrait when it is taller than wide.
// GetMainGameViewSize() is the screen size in pixels.

#include "engine/math/Vector2.h"
#include "engine/scene/Screen.h"

namespace game {

struct ScreenOrientationUtility {
  static bool IsVertical() { return engine::Screen::height() > engine::Screen::width(); }
  static engine::Vector2 GetMainGameViewSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  }
};

}  // namespace game
