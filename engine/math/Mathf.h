#pragma once
// Scalar maths on `float`, the precision every gameplay value uses.
//
// Rules worth knowing:
// - Angles are in degrees unless a name says radians; Deg2Rad / Rad2Deg convert.
// - Lerp clamps its factor to [0, 1]; LerpUnclamped does not.
// - Round rounds to nearest with halves to even (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
// - Sign(0) is +1 (and Sign(-0.0f) is +1 too).
// - Every float -> int conversion (TruncToInt, FloorToInt, CeilToInt, RoundToInt)
//   saturates to the int range and maps NaN to 0, so no input is undefined behaviour.
// - Epsilon is the smallest positive float (a denormal), as a "greater than zero" test.
// - Approximately(a, b): |a - b| below a millionth of the larger magnitude (or a tiny floor).
// - SmoothDamp is a critically damped spring step that never passes its target:
//   a step that would cross it lands on it and zeroes the velocity.

#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static float Abs(float v) { return std::fabs(v); }
  // The int minimum has no positive counterpart; it saturates to the int maximum.
  static constexpr int Abs(int v) {
    return v >= 0 ? v : (v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v);
  }
  // +1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

  // Clamp to [min, max]; a NaN value comes back as min.
  static constexpr float Clamp(float v, float min, float max) {
    return v >= min ? (v <= max ? v : max) : min;
  }
  static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where `v` lies between a and b as a factor in [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
  }
  // Moves current toward target by at most maxDelta, never past it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }

  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Nearest integer, halves to even; NaN and infinities come back unchanged.
  static float Round(float v) {
    if (!std::isfinite(v)) return v;
    float low = std::floor(v);
    float diff = v - low;  // exact for every float
    if (diff > 0.5f) return low + 1.0f;
    if (diff < 0.5f) return low;
    return std::fmod(low, 2.0f) == 0.0f ? low : low + 1.0f;
  }
  // Toward zero, saturating: NaN -> 0, too large -> int max, too small -> int min.
  static int TruncToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }
  // The same rules for doubles (JSON numbers and other wide inputs).
  static int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0) return std::numeric_limits<int>::max();
    if (v <= -2147483649.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }
  static int FloorToInt(float v) { return TruncToInt(std::floor(v)); }
  static int CeilToInt(float v) { return TruncToInt(std::ceil(v)); }
  static int RoundToInt(float v) { return TruncToInt(Round(v)); }

  static bool Approximately(float a, float b) {
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  // t wrapped into [0, length).
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  // t bounced between 0 and length.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  // Shortest signed difference from current to target in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  // Hermite ease between from and to; t clamped to [0, 1].
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // One step of a critically damped spring from current toward target.
  // smoothTime (seconds) is clamped to at least 0.0001; omega = 2 / smoothTime,
  // x = omega * deltaTime, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3);
  // change = current - target (limited to maxSpeed * smoothTime);
  // temp = (velocity + omega * change) * deltaTime; velocity = (velocity - omega * temp) * e;
  // result = target + (change + temp) * e. A result past the target becomes the target
  // and the velocity 0. `currentVelocity` is carried between calls by the caller.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float deltaTime, float maxSpeed = Infinity) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
      result = originalTarget;
      currentVelocity = 0.0f;
    }
    return result;
  }
};

}  // namespace engine
