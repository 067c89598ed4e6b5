#pragma once
// A camera zoom of a hit: zoomCurve(t) x zoom over `duration` real seconds; playerInFocus
// keeps the hero framed meanwhile.

#include "engine/math/AnimationCurve.h"

namespace game {

struct ZoomSettings {
  float duration = 0;
  float zoom = 0;
  bool playerInFocus = false;
  engine::AnimationCurve zoomCurve;
};

}  // namespace game
