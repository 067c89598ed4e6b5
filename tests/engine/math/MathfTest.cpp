/*
 * Fixes the edge behaviour of the float helpers: rounding, conversion to int, interpolation,
 * wrapping, comparison and damped motion. Most tests are tables of input and expected output in
 * which NaN, infinity, exact halves and the limits of int matter most. SmoothDamp also carries
 * state: it updates the velocity passed by reference, so a caller must hand the same variable to
 * successive steps.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MathfTest, RoundsHalvesToEven) {
  struct Case {
    float in;
    // The last digits matter here. 0.49999997 + 0.5 rounds to 1 in float arithmetic, and 8388609
    // (2^23 + 1) + 0.5 rounds up to 8388610, so rounding by adding a half and taking the floor
    // would fail both.
    float out;
  } cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},    {3.5f, 4.0f},  {-0.5f, 0.0f},
               {-1.5f, -2.0f}, {-2.5f, -2.0f}, {0.49999997f, 0.0f}, {1.2f, 1.0f}, {-1.7f, -2.0f},
               {8388609.0f, 8388609.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
  }
  // NaN compares unequal even to itself, so isnan is needed instead of EXPECT_EQ.
  EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
  EXPECT_EQ(Mathf::Round(kInf), kInf);
}

TEST(MathfTest, SignOfZeroIsPlusOne) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(2.5f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathfTest, FloatToIntConversionsSaturateAndMapNaNToZero) {
  struct Case {
    float in;
    // The three conversions differ only for fractions: -2.9 truncates to -2, floors to -3 and has
    // the ceiling -2. Casting an out-of-range float to int is undefined in C++, so the limits have
    // to be checked before the cast.
    int trunc, floor, ceil;
  } cases[] = {
      {2.9f, 2, 2, 3},
      {-2.9f, -2, -3, -2},
      {-0.5f, 0, -1, 0},
      {kNaN, 0, 0, 0},
      {1e10f, INT_MAX, INT_MAX, INT_MAX},
      {-1e10f, INT_MIN, INT_MIN, INT_MIN},
      {kInf, INT_MAX, INT_MAX, INT_MAX},
      {-kInf, INT_MIN, INT_MIN, INT_MIN},
      {2147483520.0f, 2147483520, 2147483520, 2147483520},  // largest float below 2^31
      {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::TruncToInt(c.in), c.trunc) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
  }
  EXPECT_EQ(Mathf::TruncToInt(3e9), INT_MAX);
  // The fraction is dropped first, so this double still gives exactly INT_MIN.
  EXPECT_EQ(Mathf::TruncToInt(-2147483648.9), INT_MIN);
  EXPECT_EQ(Mathf::TruncToInt(std::nan("")), 0);
  // The positive counterpart of INT_MIN does not fit in an int, so the result saturates.
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
}

TEST(MathfTest, InterpolationClampsWhereTheNameSaysSo) {
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f);  // no division by zero
  // Comparisons with NaN are false, so the result has to be settled explicitly: it is the lower
  // bound.
  EXPECT_EQ(Mathf::Clamp(kNaN, -1.0f, 1.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp01(kNaN), 0.0f);
}

TEST(MathfTest, MoveTowardsNeverPassesTheTarget) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
  EXPECT_EQ(Mathf::MoveTowards(1.0f, -1.0f, 5.0f), -1.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
}

TEST(MathfTest, WrappingAndAngles) {
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
  // std::fmod would return -1 here; Repeat stays within 0 to the length, so -1 + 3 = 2.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
  // The value runs up to 3 and then back down: 4 is one past the turn, hence 2.
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 3.0f), 1.0f);
  // Takes the shorter way round: 350 - 10 = 340, and 340 - 360 = -20. A half turn stays at +180.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
  // The third argument is a blend factor and not a position between 2 and 4, so 3 is clamped to 1
  // and gives the end value.
  EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 3.0f), 4.0f);
}

TEST(MathfTest, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // The tolerance grows with the size of the values: 0.5 is accepted at a million, while 1e-6 is
  // too far from zero.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

// The spring step with velocity 0 reduces to target + (current - target)(1 + w dt) e.
TEST(MathfTest, SmoothDampFromRestMatchesTheClosedForm) {
  const float s = 0.2f, dt = 0.02f;
  // Here omega = 10, x = 0.2 and e = 1 / 1.22108, about 0.819. Moving from 5 to 1 then gives 1 + 4
  // * 1.2 * 0.819, about 4.93, with a velocity of about -6.55.
  const float omega = 2.0f / s, x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  struct Case {
    float current, target;
  } cases[] = {{5.0f, 1.0f}, {-3.0f, 2.0f}, {0.0f, 0.0f}, {10.0f, -10.0f}};
  for (const auto& c : cases) {
    float velocity = 0.0f;
    float result = Mathf::SmoothDamp(c.current, c.target, velocity, s, dt);
    EXPECT_NEAR(result, c.target + (c.current - c.target) * (1.0f + omega * dt) * e, 1e-5f) << c.current;
    EXPECT_NEAR(velocity, -omega * omega * (c.current - c.target) * dt * e, 1e-4f) << c.current;
  }
}

TEST(MathfTest, SmoothDampThatWouldOvershootLandsOnTheTarget) {
  struct Case {
    // These speeds would cross the target within one step: 1000 * 0.02 is 20 units for a gap of 1.
    // The step must end exactly on the target and clear the velocity, or the next one would move
    // away again.
    float current, target, velocity;
  } cases[] = {{0.0f, 1.0f, 1000.0f}, {1.0f, 0.0f, -1000.0f}, {0.99f, 1.0f, 50.0f}};
  for (const auto& c : cases) {
    float velocity = c.velocity;
    EXPECT_EQ(Mathf::SmoothDamp(c.current, c.target, velocity, 0.2f, 0.02f), c.target);
    EXPECT_EQ(velocity, 0.0f);
  }
}

TEST(MathfTest, SmoothDampConvergesWithoutCrossing) {
  float value = 10.0f, velocity = 0.0f;
  // 200 steps of 0.02 cover 4 seconds. The velocity carries over from step to step, and the value
  // must approach 0 from above without going below it.
  for (int i = 0; i < 200; ++i) {
    value = Mathf::SmoothDamp(value, 0.0f, velocity, 0.3f, 0.02f);
    ASSERT_GE(value, 0.0f) << "step " << i;
  }
  EXPECT_NEAR(value, 0.0f, 1e-3f);
  // A zero smoothing time is clamped, not a division by zero.
  velocity = 0.0f;
  EXPECT_TRUE(std::isfinite(Mathf::SmoothDamp(1.0f, 0.0f, velocity, 0.0f, 0.02f)));
  // A maximum speed limits the step.
  velocity = 0.0f;
  float limited = Mathf::SmoothDamp(100.0f, 0.0f, velocity, 1.0f, 0.02f, 1.0f);
  EXPECT_GT(limited, 99.9f);
}

}  // namespace
}  // namespace engine
