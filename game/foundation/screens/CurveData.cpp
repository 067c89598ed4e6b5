/*
 * Samples a curve with optional wrapping: at loopLength 2, time 5 reads 1, while exactly 2 stays
 * 2.
 */
#include "game/foundation/screens/CurveData.h"

#include <cmath>

namespace game {

float CurveData::GetValue(float time) const {
  if (loopCurve && loopLength > 0 && time > loopLength) time = std::fmod(time, loopLength);
  return curve.Evaluate(time);
}

}  // namespace game
