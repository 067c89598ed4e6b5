/*
 * Checks how a curve stores its keys and evaluates between them. Keys are kept sorted by time, and
 * a time inside the range is blended by a cubic from the two keys around it, using the first key's
 * out-tangent and the second key's in-tangent. Outside the range the nearest end key's value
 * holds.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurveTest, FlatKeysClampOutsideTheirRange) {
  AnimationCurve curve{Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)};
  struct Case {
    // With zero tangents from 0 to 1 the cubic is 3t^2 - 2t^3; at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    float t, value;
  } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.15625f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  AnimationCurve single{Keyframe(2, 7)};
  for (float t : {-5.0f, 2.0f, 9.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f);
}

TEST(AnimationCurveTest, BuiltInShapes) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  for (float t : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-5f) << t;
  // Start and end times are equal, so there is no slope to compute (2 / 0) and a single key
  // remains.
  EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 5).length(), 1);

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

  AnimationCurve constant = AnimationCurve::Constant(0, 1, 3);
  for (float t : {-1.0f, 0.4f, 2.0f}) EXPECT_EQ(constant.Evaluate(t), 3.0f);
}

TEST(AnimationCurveTest, PicksTheSegmentAroundTheTime) {
  // Keys given out of order are sorted; each segment uses its own two keys.
  AnimationCurve curve{Keyframe(2, 0), Keyframe(0, 0), Keyframe(1, 10)};
  EXPECT_EQ(curve[0].time, 0.0f);
  EXPECT_EQ(curve[2].time, 2.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);

  // AddKey returns the index after sorting: among the times 0, 1, 1.5, 2 the new key is number 2.
  EXPECT_EQ(curve.AddKey(1.5f, 20.0f), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 20.0f);
  EXPECT_TRUE(curve.RemoveKey(2));
  EXPECT_FALSE(curve.RemoveKey(5));
  // With the key removed, the segment from 1 to 2 is whole again and its midpoint is back at 5.
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
  // Out-tangent 2 at the first key, in-tangent 0 at the second: h10 term adds 2 * 0.125.
  AnimationCurve curve{Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)};
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f + 2.0f * 0.125f);
  // An infinite tangent holds the first key's value until the next key.
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)};
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  // The hold ends exactly at the next key, whose own value applies there.
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, RefusesKeysWithoutAFiniteTime) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN has no place in a sorted order, so the constructor drops that key and AddKey answers -1
  // without changing the curve.
  AnimationCurve curve{Keyframe(0, 0), Keyframe(nan, 3), Keyframe(1, 1)};
  EXPECT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.AddKey(nan, 1), -1);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.Evaluate(nan), 0.0f);
}

}  // namespace
}  // namespace engine
