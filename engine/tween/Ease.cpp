/*
 * Maps progress from 0 to 1 onto an easing curve and converts eases to and from their names.
 * EvaluateEase settles the ends and NaN itself and passes only the values between them to the
 * formulas, which work in double. The names sit in a table indexed by the enum value, which both
 * name functions share.
 */
#include "engine/text/AsciiCase.h"
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;             // overshoot of the Back eases (about 10 %)
constexpr double kBackInOut = kBack * 1.525;  // the same overshoot over each half
// The sine argument advances by 10 over the whole ease, so one swing takes 0.3 of the time.
constexpr double kElasticPeriod = 2.0 * kPi / 3.0;
// Here it advances by 20, so one swing takes 0.225 of the time.
constexpr double kElasticInOutPeriod = 2.0 * kPi / 4.5;

// Four parabolas, each shifted to its own lowest point. As n equals d squared, neighbouring arcs
// meet at exactly 1: at t = 1/d the first gives 1 and the second 0.25 + 0.75.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// t is strictly inside (0, 1) here.
double Evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad:
      // The InOut forms run the In curve at double speed to one half, then its mirror image: 0.25
      // gives 0.125 and 0.75 gives 0.875.
      return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0 - std::pow(1.0 - t, 3.0);
    case Ease::InOutCubic:
      return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0 - std::pow(1.0 - t, 4.0);
    case Ease::InOutQuart:
      return t < 0.5 ? 8.0 * std::pow(t, 4.0) : 1.0 - std::pow(-2.0 * t + 2.0, 4.0) / 2.0;
    case Ease::InQuint:
      return std::pow(t, 5.0);
    case Ease::OutQuint:
      return 1.0 - std::pow(1.0 - t, 5.0);
    case Ease::InOutQuint:
      return t < 0.5 ? 16.0 * std::pow(t, 5.0) : 1.0 - std::pow(-2.0 * t + 2.0, 5.0) / 2.0;
    case Ease::InExpo:
      // At t = 0 this would give 2^-10, about 0.001, which is one reason the caller answers the
      // ends itself.
      return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo:
      return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc:
      return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2.0)) + 1.0) / 2.0;
    case Ease::InBack:
      // Negative until t reaches kBack / (kBack + 1), about 0.63, so the value first pulls back
      // below the start.
      return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1.0 + (kBack + 1.0) * std::pow(t - 1.0, 3.0) + kBack * std::pow(t - 1.0, 2.0);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2.0 * t, 2.0) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                     : (std::pow(2.0 * t - 2.0, 2.0) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) + 2.0) / 2.0;
    case Ease::InElastic:
      // The 10.75 sets the phase so that the sine is -1 at t = 1 and the curve arrives at exactly
      // 1.
      return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * kElasticPeriod);
    case Ease::OutElastic:
      return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * kElasticPeriod) + 1.0;
    case Ease::InOutElastic:
      // Both halves give 0.5 at the middle, where the sine argument is a quarter turn below zero.
      return t < 0.5
                 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOutPeriod)) / 2.0
                 : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * kElasticInOutPeriod)) / 2.0 + 1.0;
    case Ease::InBounce:
      return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
  }
  // Reached only by a value that is not an enumerator, which then moves linearly.
  return t;
}

// The order must follow the enum, because a position here is cast to an Ease and back.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};
// Catches a missing or extra name, but not two names in swapped order.
static_assert(static_cast<std::size_t>(Ease::InOutBounce) + 1 == kNames.size(), "one name per ease");


}  // namespace

// The ends are exact for each ease, while the Back and Elastic curves may leave the 0 to 1 range
// in between.
float EvaluateEase(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN reads as the start
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(Evaluate(ease, static_cast<double>(t)));
}

// The view points at a string literal, so it stays valid after the call.
std::string_view EaseName(Ease ease) {
  auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

// Leaves out unchanged when no name matches. "Unknown" from EaseName is not in the table and does
// not parse back.
bool TryParseEase(std::string_view name, Ease& out) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (engine::EqualsIgnoreAsciiCase(name, kNames[i])) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
