#pragma once
// A curve and the factor its values are scaled by (the launch reaction's height curve).
// Content form: {"curve": [[time, value, inTangent, outTangent], ...], "valueScaler": n}.

#include "engine/json/FieldTable.h"
#include "engine/math/AnimationCurve.h"

namespace game {

struct AnimatedCurveData {
  engine::AnimationCurve curve;
  float valueScaler = 1;

  float Evaluate(float t) const { return curve.Evaluate(t) * valueScaler; }

  static const engine::FieldTable<AnimatedCurveData>& JsonFields() {
    static const auto table = engine::FieldTable<AnimatedCurveData>()
                                  .Field("curve", &AnimatedCurveData::curve)
                                  .Field("valueScaler", &AnimatedCurveData::valueScaler);
    return table;
  }
};

}  // namespace game
