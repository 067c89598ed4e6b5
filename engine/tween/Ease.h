#pragma once
// Easing functions: map a tween's progress t in [0, 1] to the factor applied to its change.
//
// Rules:
// - Every ease gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween lands on its
//   start and end values without rounding drift. In between, Back and Elastic overshoot
//   (the factor leaves [0, 1]); the others stay inside.
// - OutQuad, 1 - (1 - t)^2, is the default ease of a value tween. Sequences default to Linear.
// - Names are the enumerator names ("Linear", "InOutCubic", ...). TryParseEase accepts them
//   in any letter case; on an unknown name it returns false and leaves `out` untouched.
// An authored curve as an ease lives in TweenCore (SetEase(AnimationCurve)).

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased factor at progress t (see the rules above). O(1).
float EvaluateEase(Ease ease, float t);
// "Linear", "OutQuad", ...; "Unknown" for a value outside the enumeration.
std::string_view EaseName(Ease ease);
bool TryParseEase(std::string_view name, Ease& out);

}  // namespace engine
