// Eases: exact ends, known midpoints, overshoot, names.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

// Walks the enumeration by number, so its values must be consecutive and InOutBounce must stay
// last for the loop to reach them. Comparisons are exact: an animation has to land on its end
// value without a rounding error. Times outside 0 to 1 are clamped, and NaN counts as 0.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 2.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(ease, std::nanf("")), 0.0f);
  }
}

TEST(EaseTest, KnownValuesInside) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The halves can be checked by hand: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625. InBounce mirrors
  // OutBounce, so their values at 0.5 add up to 1.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4.0f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start
      {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesLeaveTheValue) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto ease = static_cast<Ease>(i);
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(TryParseEase(EaseName(ease), parsed));
    EXPECT_EQ(parsed, ease);
  }
  // Starts at a value that differs from the parsed one, so the lower-case name must really have
  // matched. The two failed lookups then have to leave InOutCubic in place.
  Ease value = Ease::OutBack;
  EXPECT_TRUE(TryParseEase("inoutcubic", value));
  EXPECT_EQ(value, Ease::InOutCubic);
  EXPECT_FALSE(TryParseEase("Wobbly", value));
  EXPECT_FALSE(TryParseEase("", value));
  EXPECT_EQ(value, Ease::InOutCubic);
}
