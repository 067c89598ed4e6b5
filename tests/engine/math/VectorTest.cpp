#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Mixing the two vector types in arithmetic must not compile (it would silently drop z).
template <class A, class B>
concept Addable = requires(A a, B b) { a + b; };
static_assert(Addable<Vector3, Vector3>);
static_assert(Addable<Vector2, Vector2>);
static_assert(!Addable<Vector2, Vector3>);
static_assert(!Addable<Vector3, Vector2>);

#define EXPECT_VEC3_NEAR(a, b, tol)  \
  do {                               \
    Vector3 _a = (a), _b = (b);      \
    EXPECT_NEAR(_a.x, _b.x, tol);    \
    EXPECT_NEAR(_a.y, _b.y, tol);    \
    EXPECT_NEAR(_a.z, _b.z, tol);    \
  } while (0)

TEST(VectorTest, ConvertsBetweenTwoAndThreeDimensions) {
  Vector3 fromFlat = Vector2(1.0f, 2.0f);
  EXPECT_EQ(fromFlat, Vector3(1.0f, 2.0f, 0.0f));
  Vector2 flat = Vector3(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(flat, Vector2(1.0f, 2.0f));
}

TEST(VectorTest, NormalizedKeepsZeroAtZero) {
  EXPECT_EQ(Vector3::zero().Normalized(), Vector3::zero());
  EXPECT_EQ(Vector3(1e-7f, 0.0f, 0.0f).Normalized(), Vector3::zero());
  EXPECT_EQ(Vector2::zero().Normalized(), Vector2::zero());
  EXPECT_VEC3_NEAR(Vector3(0.0f, 3.0f, 4.0f).Normalized(), Vector3(0.0f, 0.6f, 0.8f), 1e-6f);
  Vector2 v(3.0f, 4.0f);
  v.Normalize();
  EXPECT_NEAR(v.x, 0.6f, 1e-6f);
  EXPECT_FLOAT_EQ(Vector3(2.0f, 3.0f, 6.0f).Magnitude(), 7.0f);
}

TEST(VectorTest, CrossFollowsTheWorldAxes) {
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
  EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
}

TEST(VectorTest, LerpClampsAndMoveTowardsNeverOvershoots) {
  Vector3 a(0, 0, 0), b(10, 0, 0);
  EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(a, b, 3.0f), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(Vector3(9, 0, 0), b, 3.0f), b);
  EXPECT_EQ(Vector3::MoveTowards(b, b, 1.0f), b);
  EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(0, 1), 5.0f), Vector2(0, 1));
  EXPECT_EQ(Vector2::Lerp(Vector2(0, 0), Vector2(2, 4), 0.5f), Vector2(1, 2));
}

TEST(VectorTest, AngleIsUnsignedDegrees) {
  struct Case {
    Vector3 from, to;
    float degrees;
  } cases[] = {
      {Vector3::right(), Vector3::up(), 90.0f},
      {Vector3::right(), Vector3::left(), 180.0f},
      {Vector3(1, 1, 0), Vector3::right(), 45.0f},
      {Vector3(5, 0, 0), Vector3(2, 0, 0), 0.0f},
      {Vector3::zero(), Vector3::up(), 0.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f);
  EXPECT_NEAR(Vector2::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90.0f, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
}

TEST(VectorTest, ComponentHelpers) {
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(1, 0, -2));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(3, 5, -1));
  EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 0, -1)), Vector3(2, 0, -3));
  EXPECT_VEC3_NEAR(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f), Vector3(0, 3, 4), 1e-5f);
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 5.0f), Vector3(0, 1, 0));
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 0), Vector3(2, 0, 0)), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 0), Vector3::up()), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 0), Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
  EXPECT_TRUE(Vector3::Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f)));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
}

TEST(VectorTest, SmoothDampFromRestMatchesTheClosedForm) {
  const float s = 0.2f, dt = 0.02f;
  const float omega = 2.0f / s, x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 current(4, -2, 1), target(1, 1, 1), velocity;
  Vector3 result = Vector3::SmoothDamp(current, target, velocity, s, dt);
  EXPECT_VEC3_NEAR(result, target + (current - target) * ((1.0f + omega * dt) * e), 1e-5f);
}

TEST(VectorTest, SmoothDampThatWouldOvershootLandsOnTheTarget) {
  Vector3 velocity(1000, 0, 0);
  Vector3 result = Vector3::SmoothDamp(Vector3(0, 0, 0), Vector3(1, 0, 0), velocity, 0.2f, 0.02f);
  EXPECT_EQ(result, Vector3(1, 0, 0));
  EXPECT_EQ(velocity, Vector3::zero());
  // Moving sideways past the target's line is not an overshoot.
  velocity = Vector3(0, 1000, 0);
  result = Vector3::SmoothDamp(Vector3(0, 0, 0), Vector3(1, 0, 0), velocity, 0.2f, 0.02f);
  EXPECT_NE(velocity, Vector3::zero());
}

}  // namespace
}  // namespace engine
