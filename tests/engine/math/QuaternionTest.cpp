/*
 * Checks rotations against the frame they act in: left-handed, y up, angles in degrees. Most
 * expectations turn a vector and compare the result, or compare two quaternions as rotations,
 * since different components can describe the same turn. The two helpers at the top serve these
 * checks, and exact equality is kept for results such as identity that must come out without
 * rounding. Products apply the right-hand factor first, which the Euler and composition tests rely
 * on.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Uses Approximately instead of ==, because rounding shifts the components and == also tells q
// from -q, although both turn vectors alike. The components are printed when the check fails.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  EXPECT_TRUE(Quaternion::Approximately(a, b, 1e-5f))
      << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y << ", " << b.z
      << ", " << b.w << ")";
}

TEST(QuaternionTest, DefaultIsIdentity) {
  EXPECT_EQ(Quaternion(), Quaternion::identity());
  EXPECT_EQ(Quaternion() * Vector3(1, 2, 3), Vector3(1, 2, 3));
}

TEST(QuaternionTest, RawComponentsNormaliseAsFourNumbers) {
  // The components are plain numbers here, not angles. For v = 15 the length is about 180.62, so y
  // becomes about 0.997 and z about 0.083.
  for (float v : {0.0f, 15.0f, 30.0f, -20.0f}) {
    Quaternion q = Quaternion(0.0f, 180.0f, v, 0.0f).Normalized();
    float n = std::sqrt(180.0f * 180.0f + v * v);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f) << v;
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_NEAR(q.y, 180.0f / n, 1e-6f) << v;
    EXPECT_NEAR(q.z, v / n, 1e-6f) << v;
    EXPECT_EQ(q.w, 0.0f);
  }
  // A length of zero cannot be divided out, so identity is returned.
  EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::identity());
}

TEST(QuaternionTest, TurnsFollowTheLeftHandedYUpFrame) {
  // The signs fix the handedness: a positive turn about y takes forward to right, and one about x
  // takes forward down. The axis (0, 5, 0) shows that AngleAxis does not need a unit axis.
  struct Case {
    Quaternion rotation;
    Vector3 in, out;
  } cases[] = {
      {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
      {Quaternion::Euler(0, 90, 0), Vector3::right(), Vector3::back()},
      {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
      {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
      {Quaternion::AngleAxis(90, Vector3::up()), Vector3::forward(), Vector3::right()},
      {Quaternion::AngleAxis(90, Vector3::right()), Vector3::up(), Vector3::forward()},
      {Quaternion::AngleAxis(180, Vector3(0, 5, 0)), Vector3::forward(), Vector3::back()},
  };
  for (const auto& c : cases) ExpectNear(c.rotation * c.in, c.out);
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  // Read from right to left: z is applied first, then x, then y. Swapping two factors would give
  // another rotation.
  Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(25, 0, 0) * Quaternion::Euler(0, 0, 70);
  ExpectSameRotation(Quaternion::Euler(25, 40, 70), composed);
  Vector3 v(0.3f, -1.2f, 2.0f);
  ExpectNear(Quaternion::Euler(25, 40, 70) * v,
             Quaternion::Euler(0, 40, 0) * (Quaternion::Euler(25, 0, 0) * (Quaternion::Euler(0, 0, 70) * v)));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  // Here x is below 90 or above 270, the range in which the same three angles come back; 350
  // stands for -10 and 300 for -60.
  Vector3 cases[] = {{10, 20, 30}, {0, 90, 0}, {45, 0, 0}, {350, 270, 10}, {300, 45, 180}, {0, 0, 0}, {89, 1, 2}};
  for (const Vector3& e : cases) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    // DeltaAngle compares round the circle, so 359.9999 counts as close to 0, where plain
    // subtraction would fail.
    EXPECT_NEAR(Mathf::DeltaAngle(back.x, e.x), 0.0f, 1e-3f) << e.x << " " << e.y << " " << e.z;
    EXPECT_NEAR(Mathf::DeltaAngle(back.y, e.y), 0.0f, 1e-3f) << e.x << " " << e.y << " " << e.z;
    EXPECT_NEAR(Mathf::DeltaAngle(back.z, e.z), 0.0f, 1e-3f) << e.x << " " << e.y << " " << e.z;
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      // The upper bound is exclusive: a full turn must be reported as 0.
      EXPECT_LT(a, 360.0f);
    }
  }
  // Outside the canonical ranges (x beyond 90, negative angles, gimbal lock) the angles
  // differ but describe the same rotation.
  Vector3 other[] = {{120, 30, 40}, {-30, -60, -90}, {90, 30, 20}, {270, 10, 0}, {720, 0, 0}};
  // For example, (120, 30, 40) is the same rotation as (60, 210, 220), so only the rotations
  // rebuilt from the angles can be compared.
  for (const Vector3& e : other) ExpectSameRotation(Quaternion::Euler(Quaternion::Euler(e).eulerAngles()), Quaternion::Euler(e));
}

TEST(QuaternionTest, LookRotationPointsForwardWithoutRoll) {
  Vector3 directions[] = {Vector3::forward(), Vector3::back(), Vector3::right(), Vector3(1, 2, 3), Vector3(-4, 0.5f, -1)};
  for (const Vector3& d : directions) {
    Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::forward(), d.Normalized());
    // A right vector at 90 degrees to world up means no roll, and the next check rules out the
    // upside-down solution, which also keeps right level.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);  // right stays level
    EXPECT_GT(Vector3::Dot(q * Vector3::up(), Vector3::up()), 0.0f);               // up stays up
  }
  ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
  // A zero vector has no direction to look in, so the result is identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // An up parallel to forward still points forward.
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(QuaternionTest, CompositionInverseAndAngle) {
  Quaternion a = Quaternion::Euler(10, 70, -30), b = Quaternion::Euler(-45, 5, 100);
  Vector3 v(1, 2, 3);
  // The product applies b first and then a, the same as turning the vector in two steps.
  ExpectNear((a * b) * v, a * (b * v));
  ExpectSameRotation(Quaternion::Inverse(a) * a, Quaternion::identity());
  ExpectNear(Quaternion::Inverse(a) * (a * v), v);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, a), 0.0f, 1e-3f);
  // q and -q are the same rotation.
  Quaternion negated(-a.x, -a.y, -a.z, -a.w);
  EXPECT_NEAR(Quaternion::Angle(a, negated), 0.0f, 1e-3f);
  // Equality compares components, so a negated quaternion is unequal although the angle between
  // the two is 0.
  EXPECT_NE(a, negated);
}

TEST(QuaternionTest, InterpolationAndRotateTowards) {
  Quaternion from = Quaternion::identity(), to = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0));
  // Slerp stops at the target for factors above 1. The unclamped form on the next line goes on to
  // 2 * 90 = 180 degrees.
  ExpectSameRotation(Quaternion::Slerp(from, to, 2.0f), to);
  ExpectSameRotation(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::Euler(0, 180, 0));
  ExpectSameRotation(Quaternion::Lerp(from, to, 1.0f), to);
  // Along the shorter arc even when the target's sign is flipped.
  Quaternion flipped(-to.x, -to.y, -to.z, -to.w);
  ExpectSameRotation(Quaternion::Slerp(from, flipped, 0.5f), Quaternion::Euler(0, 45, 0));
  // The last argument is the largest step in degrees: 30 of the 90 are covered here. A limit of
  // 200 exceeds the whole angle, so the call below ends on the target.
  ExpectSameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(Quaternion::RotateTowards(from, to, 200.0f), Quaternion::Slerp(from, to, 1.0f));
}

TEST(QuaternionTest, FromToRotation) {
  struct Case {
    // For opposite or equal directions the cross product is zero and gives no axis, so forward to
    // back, right to left and up to up need an answer found another way.
    Vector3 from, to;
  } cases[] = {{Vector3::forward(), Vector3::right()},
               {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
               {Vector3::forward(), Vector3::back()},
               {Vector3::right(), Vector3::left()},
               {Vector3::up(), Vector3::up()}};
  // A rotation keeps lengths, so both sides are normalised before comparing: (1, 2, 3) and (-2,
  // 0.5, 1) have different lengths.
  for (const auto& c : cases) ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized());
}

}  // namespace
}  // namespace engine
