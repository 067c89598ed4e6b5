#pragma once
// A rotation as a unit quaternion (x, y, z, w), in the left-handed y-up world
// (right +x, up +y, forward +z). Angles are in degrees.
//
// Rules:
// - A default-constructed Quaternion is the identity (never the all-zero value).
// - a * b rotates by b first, then by a; q * v rotates the vector v.
// - Positive angles follow the left-hand rule: seen from the tip of the axis looking back
//   at the origin, the turn is clockwise. AngleAxis(90, up) turns forward into right,
//   AngleAxis(90, right) turns up into forward, AngleAxis(90, forward) turns right into up.
// - Euler(x, y, z) applies z about forward, then x about right, then y about up
//   (q = qy * qx * qz). eulerAngles() inverts it, each angle in [0, 360); x is kept in
//   [-90, 90] before wrapping, and when x is +-90 the whole turn is put into y.
// - Normalized() scales the four numbers to unit length, whatever they are (a raw
//   (0, 180, v, 0) is a valid input); a (near) zero quaternion becomes the identity.
// - == compares the four numbers exactly; Approximately treats q and -q as the same rotation.
// - LookRotation(forward, up) turns +z onto forward, keeping up as close to `up` as it can.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Composition: rotate by b, then by a.
  friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Rotates v (q is expected to be unit length).
  friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
  }
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  friend constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The four numbers at unit length; the identity when they are (nearly) all zero.
  Quaternion Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-10f) return identity();
    return {x / m, y / m, z / m, w / m};
  }
  void Normalize() { *this = Normalized(); }
  static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }

  // The opposite rotation (conjugate over the squared length).
  static Quaternion Inverse(const Quaternion& q) {
    float sqr = Dot(q, q);
    if (sqr < 1e-20f) return identity();
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
  }

  // Angle in degrees between two rotations, in [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
  }
  static bool Approximately(const Quaternion& a, const Quaternion& b, float tolerance = 1e-6f) {
    return std::fabs(Dot(a, b)) >= 1.0f - tolerance;
  }

  // Turn of `angle` degrees about `axis`; the identity for a zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  // Euler angles in degrees, each in [0, 360); Euler(eulerAngles()) is the same rotation.
  Vector3 eulerAngles() const;
  // Rotation taking +z to `forward` with its up as close to `up` as possible. A zero
  // forward gives the identity; an `up` parallel to forward falls back to the shortest
  // turn from +z to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // Shortest rotation turning the direction `from` onto `to`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from toward to by at most maxDegreesDelta, never past it.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

}  // namespace engine
