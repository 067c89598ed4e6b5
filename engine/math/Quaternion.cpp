/*
 * Builds, blends and decomposes rotations. The arithmetic runs mostly in double, and ToFloat
 * normalises the result before narrowing it, so callers may hand it unnormalised components.
 * Directions and axes need not be unit length; those too short to define a rotation give the
 * identity.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

struct Q64 {
  double x, y, z, w;
};

// Hamilton product: the result applies b first, then a, so the argument order matters.
Q64 Mul(const Q64& a, const Q64& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion ToFloat(const Q64& q) {
  double m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Components that cancel out have no direction to normalise; dividing by m would give NaN or
  // infinity.
  if (m < 1e-20) return Quaternion::identity();
  return {static_cast<float>(q.x / m), static_cast<float>(q.y / m), static_cast<float>(q.z / m),
          static_cast<float>(q.w / m)};
}

// Degrees wrapped into [0, 360), with -0 read as 0.
float WrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  // Adding 0.0f turns -0 into 0. A tiny negative angle such as -1e-9 becomes just under 360 as a
  // double but rounds to 360.0f, so the next line maps it to 0.
  float f = static_cast<float>(d) + 0.0f;
  return f >= 360.0f ? 0.0f : f;
}

struct V64 {
  double x, y, z;
};
V64 Cross(const V64& a, const V64& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot3(const V64& a, const V64& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const V64& a) { return std::sqrt(Dot3(a, a)); }
V64 Scaled(const V64& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
V64 From(const Vector3& v) { return {v.x, v.y, v.z}; }

// Rotation whose matrix has the columns r (image of +x), u (image of +y), f (image of +z).
Quaternion FromBasis(const V64& r, const V64& u, const V64& f) {
  double m00 = r.x, m10 = r.y, m20 = r.z;
  double m01 = u.x, m11 = u.y, m21 = u.z;
  double m02 = f.x, m12 = f.y, m22 = f.z;
  double trace = m00 + m11 + m22;
  Q64 q;
  // Each branch takes the root for a component that is not near zero, which keeps the divisor s
  // large. The identity has trace 3, so s = 4 and w = 1; half a turn about y has trace -1 and
  // takes the m11 branch, with s = 4 and y = 1.
  if (trace > 0.0) {
    double s = std::sqrt(trace + 1.0) * 2.0;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
  }
  return ToFloat(q);
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  V64 a = From(axis);
  double length = Length(a);
  if (length < 1e-12) return identity();
  double half = angle * kDeg2Rad * 0.5;
  // Dividing the sine by the length normalises the axis in the same step.
  double s = std::sin(half) / length;
  return ToFloat({a.x * s, a.y * s, a.z * s, std::cos(half)});
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
  Q64 qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
  Q64 qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
  Q64 qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
  // The product turns about z first, then x, then y; eulerAngles assumes this same order.
  return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
  double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
  if (n < 1e-20) return Vector3::zero();
  double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  // Entries of the rotation matrix R = Ry * Rx * Rz.
  double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  double r02 = 2.0 * (qx * qz + qw * qy);
  double r10 = 2.0 * (qx * qy + qw * qz);
  double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  double r12 = 2.0 * (qy * qz - qw * qx);  // -sin(x)
  double r20 = 2.0 * (qx * qz - qw * qy);
  double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // r10 and r11 are cos(x) times the sine and cosine of z, so this root is never negative and x
  // falls within -90..90 before wrapping. An x of -30 is reported as 330.
  double cosX = std::sqrt(r10 * r10 + r11 * r11);
  double ax = std::atan2(-r12, cosX);
  double ay, az;
  if (cosX > 1e-5) {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  } else {
    // x at +-90 degrees: y and z turn about the same axis; give it all to y.
    ay = std::atan2(-r20, r00);
    az = 0.0;
  }
  return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
  V64 from = From(fromDirection), to = From(toDirection);
  double lf = Length(from), lt = Length(to);
  if (lf < 1e-12 || lt < 1e-12) return identity();
  from = Scaled(from, 1.0 / lf);
  to = Scaled(to, 1.0 / lt);
  double d = Dot3(from, to);
  // Here the general formula below would give nearly zero in all four components, leaving no
  // usable axis.
  if (d < -1.0 + 1e-9) {
    // Opposite directions: half a turn about any axis perpendicular to `from`.
    V64 axis = Cross({1.0, 0.0, 0.0}, from);
    // The cross product with +x vanishes when `from` lies along x, so +y is used instead.
    if (Length(axis) < 1e-6) axis = Cross({0.0, 1.0, 0.0}, from);
    axis = Scaled(axis, 1.0 / Length(axis));
    return ToFloat({axis.x, axis.y, axis.z, 0.0});
  }
  V64 c = Cross(from, to);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
  // quaternion up to scale. At 90 degrees both are 1, and normalising gives about 0.7071 each.
  return ToFloat({c.x, c.y, c.z, 1.0 + d});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  V64 f = From(forward);
  double lf = Length(f);
  if (lf < 1e-12) return identity();
  f = Scaled(f, 1.0 / lf);
  V64 r = Cross(From(up), f);
  double lr = Length(r);
  // An `up` that is zero or parallel to `forward` defines no right axis, so only the forward
  // direction is matched.
  if (lr < 1e-9) return FromToRotation(Vector3::forward(), forward);
  r = Scaled(r, 1.0 / lr);
  // Recomputed at right angles to f and r, so the caller's `up` need not be perpendicular to
  // `forward`.
  V64 u = Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Q64 qa{a.x, a.y, a.z, a.w}, qb{b.x, b.y, b.z, b.w};
  double d = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (d < 0.0) {
    qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    d = -d;
  }
  double wa, wb;
  // Near-equal inputs would divide by a sine close to 0, and a dot product rounded above 1 would
  // make acos return NaN. Linear weights are close enough here, and ToFloat restores unit length.
  if (d > 0.9995) {
    wa = 1.0 - t;
    wb = t;
  } else {
    double theta = std::acos(d);
    double s = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return ToFloat({qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb, qa.w * wa + qb.w * wb});
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // The same sign choice as in SlerpUnclamped, but the straight blend does not turn at a constant
  // rate.
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  Q64 r{a.x + (sign * b.x - a.x) * double(t), a.y + (sign * b.y - a.y) * double(t),
        a.z + (sign * b.z - a.z) * double(t), a.w + (sign * b.w - a.w) * double(t)};
  return ToFloat(r);
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Avoids dividing by zero below.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30 the factor is 1/3; the cap at 1 prevents overshooting
  // `to`.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
