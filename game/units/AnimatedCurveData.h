#pragma once
// A curve and the factor its values are scaled by (the launch reaction's height curve).

#include "engine/math/AnimationCurve.h"

namespace game {

struct AnimatedCurveData {
  engine::AnimationCurve curve;
  float valueScaler = 1;

  float Evaluate(float t) const { return curve.Evaluate(t) * valueScaler; }
};

}  // namespace game
