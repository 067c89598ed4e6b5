#pragma once
// The pixel size of the game's screen (the window, or the headless frame).
// Set by the app when the window opens or resizes; 1920 x 1080 until then.
// Sizes below 1 pixel are refused with a warning, so aspect ratios never divide by zero.

namespace engine {

struct Screen {
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
