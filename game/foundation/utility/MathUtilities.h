#pragma once
// Easing helpers. Lerp clamps t to [0, 1].

#include <cmath>

namespace game {

struct MathUtilities {
  static float Lerp(float a, float b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  // Eases out.
  static float Sinerp(float start, float end, float v) {
    return Lerp(start, end, std::sin(v * static_cast<float>(M_PI) * 0.5f));
  }
  // Eases in.
  static float Coserp(float start, float end, float v) {
    return Lerp(start, end, 1.0f - std::cos(v * static_cast<float>(M_PI) * 0.5f));
  }
  // Smooth step.
  static float CoSinLerp(float start, float end, float v) { return Lerp(start, end, v * v * (3.0f - 2.0f * v)); }
};

}  // namespace game
