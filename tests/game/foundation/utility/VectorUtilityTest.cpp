// VectorUtility: border points of rectangles, ranges, random draws.

#include "game/foundation/utility/VectorUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/fixtures/TestWorld.h"

using engine::Rect;
using engine::Vector2;
using game::VectorUtility;

namespace {

TEST(VectorUtilityTest, GetPointOnRectWalksTheBorderClockwiseFromTheTop) {
  // The angle is laid out on a square that is then stretched to the half sizes 100 and 50. So 45
  // degrees hits the corner exactly, and 30 degrees gives x = 100 * tan 30 = 57.7 on the top edge.
  // Angles wrap by full turns, so -90 equals 270 and 450 equals 90; NaN gives the centre.
  const Rect rect(10, 20, 200, 100);  // the position does not matter: points are relative to the centre
  const float t30 = std::tan(30.0f * engine::Mathf::Deg2Rad);
  struct Case {
    float angle;
    Vector2 point;
  } cases[] = {
      {0, {0, 50}},        {45, {100, 50}},      {90, {100, 0}},    {180, {0, -50}},
      {270, {-100, 0}},    {135, {100, -50}},    {225, {-100, -50}}, {315, {-100, 50}},
      {30, {100 * t30, 50}}, {60, {100, 50 * t30}}, {-90, {-100, 0}}, {450, {100, 0}},
      {-720, {0, 50}},     {std::numeric_limits<float>::quiet_NaN(), {0, 0}},
  };
  for (const Case& c : cases) {
    Vector2 p = VectorUtility::GetPointOnRect(rect, c.angle);
    EXPECT_NEAR(p.x, c.point.x, 1e-3f) << c.angle;
    EXPECT_NEAR(p.y, c.point.y, 1e-3f) << c.angle;
  }
}

TEST(VectorUtilityTest, IsBetweenTakesTheRangeInEitherOrderWithBothEnds) {
  struct Case {
    Vector2 range;
    float value;
    bool between;
  } cases[] = {
      {{5, 1}, 3, true}, {{1, 5}, 3, true}, {{5, 1}, 1, true}, {{5, 1}, 5, true},
      {{5, 1}, 5.001f, false}, {{1, 5}, 0.999f, false}, {{2, 2}, 2, true},
  };
  for (const Case& c : cases) EXPECT_EQ(VectorUtility::IsBetween(c.range, c.value), c.between) << c.value;
}

// Here the angle starts at the x axis and turns anticlockwise, unlike in GetPointOnRect: 90
// degrees is (0, 1), where the border walk gives a point on the right.
TEST(VectorUtilityTest, Vector2FromAngleIsCosineAndSine) {
  Vector2 v = VectorUtility::Vector2FromAngle(90);
  EXPECT_NEAR(v.x, 0, 1e-6f);
  EXPECT_NEAR(v.y, 1, 1e-6f);
  v = VectorUtility::Vector2FromAngle(-135);
  EXPECT_NEAR(v.x, -std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(v.y, -std::sqrt(0.5f), 1e-6f);
}

TEST(VectorUtilityTest, GetRandomDrawsFromTheEngineSourceWithinTheRange) {
  testing_support::TestWorld world(7);
  float first[20], again[20];
  for (float& x : first) x = VectorUtility::GetRandom({4, -2});
  // Seeding again with 7, the seed the world was given, restarts the sequence, so the next twenty
  // draws have to repeat the first twenty.
  world.engine().Random().Seed(7);
  for (float& x : again) x = VectorUtility::GetRandom({4, -2});
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(first[i], again[i]);  // drawn from the engine's seeded source, so replays match
    EXPECT_TRUE(VectorUtility::IsBetween({-2, 4}, first[i]));
  }
  // A range of no width gives exactly its end, with no rounding.
  EXPECT_EQ(VectorUtility::GetRandom({3, 3}), 3.0f);
}

}  // namespace
