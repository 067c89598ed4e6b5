#pragma once
// An authored curve asset for UI animations.
// GetValue(time): with loopCurve and time beyond loopLength, time is taken modulo
// loopLength (a loopLength of 0 or less never wraps); then the curve's value there.
// GetDltValue(d) = GetValue(loopLength * d).

#include "engine/math/AnimationCurve.h"

namespace game {

class CurveData {
 public:
  engine::AnimationCurve curve;
  bool loopCurve = false;
  float loopLength = 1.0f;

  float GetValue(float time) const;
  float GetDltValue(float d) const { return GetValue(loopLength * d); }
};

}  // namespace game
