/*
 * Holds the screen's pixel size in two file-level variables that start at 1920 x 1080.
 */
#include "engine/scene/Screen.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

namespace {
int g_width = 1920;
int g_height = 1080;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
  // Both sizes are checked before either is stored, so 800 x 0 leaves the old width in place too.
  if (width < 1 || height < 1) {
    Debug::LogWarning("Screen.SetSize: refused " + std::to_string(width) + " x " + std::to_string(height) +
                      ", kept " + std::to_string(g_width) + " x " + std::to_string(g_height));
    return;
  }
  g_width = width;
  g_height = height;
}

}  // namespace engine
