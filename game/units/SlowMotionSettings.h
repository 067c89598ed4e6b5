#pragma once
// A slow motion along a curve: the time scale is scaleCurve(t) for t from 0 to 1 over
// `duration` real seconds.

#include "engine/math/AnimationCurve.h"

namespace game {

struct SlowMotionSettings {
  float duration = 0;
  engine::AnimationCurve scaleCurve;
};

}  // namespace game
