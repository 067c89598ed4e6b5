/*
 * Places boxes and capsules in the world and tests them against each other and against rays. The
 * two factories fill a WorldShape together with its bounds; Penetrate and RayCast then pick a test
 * by kind. Each pair test returns a normal pointing from its second shape toward its first, so a
 * box against a capsule runs with the arguments swapped and the normal turned round. Tests of a
 * box against a capsule or ray work in the box's local frame, where the faces lie at plus and
 * minus the half extents, and carry the result back to world space.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

// Against a squared length this cutoff means a length of 1e-6; against a plain component it is
// 1e-12 itself.
constexpr float kTiny = 1e-12f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Closest points of segments p1..q1 and p2..q2.
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                           Vector3& c2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  // Segments shorter than the cutoff count as points and keep parameter 0, so nothing below
  // divides by a vanishing length.
  if (a <= kTiny && e <= kTiny) {
    // both points
  } else if (a <= kTiny) {
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= kTiny) {
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;
      // Parallel segments have no single closest pair and a denom near 0, so the search starts
      // from s = 0 and lets t follow.
      s = denom > kTiny ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      // The best t for this s. If it falls off the second segment, t is pinned to that end and s
      // is solved again for the end point.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float dd = Vector3::Dot(ab, ab);
  if (dd <= kTiny) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / dd);
}

// Dot products with the axes undo the rotation without an inverse; this holds only while the axes
// are unit length and perpendicular.
Vector3 ToLocal(const WorldShape& box, const Vector3& p) {
  Vector3 d = p - box.center;
  return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

Vector3 ToWorld(const WorldShape& box, const Vector3& l) {
  return box.center + box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}

// Directions leave out the centre, which only positions need.
Vector3 DirToWorld(const WorldShape& box, const Vector3& l) {
  return box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}

Vector3 ClampToBox(const Vector3& p, const Vector3& h) {
  return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

struct SegmentBox {
  Vector3 onSegment;
  Vector3 onBox;
  float dist2 = 0.0f;
};

// Closest points of segment p..q and the box [-h, h] (box-local coordinates). The squared
// distance along the segment is a convex piecewise quadratic whose pieces end where the
// segment crosses a face plane; each piece is minimised in closed form.
SegmentBox ClosestSegmentBox(const Vector3& p, const Vector3& q, const Vector3& h) {
  Vector3 d = q - p;
  // Counts the box axes along which the segment really extends; moving ends as the last of them,
  // or -1 for a point.
  int moving = -1, count = 0;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(d[i]) > kTiny) {
      moving = i;
      ++count;
    }
  if (count <= 1) {
    // Along one box axis (an upright capsule by a level box) or a point: in closed form.
    Vector3 onSeg = p;
    if (moving >= 0) {
      float lo = Mathf::Min(p[moving], q[moving]), hi = Mathf::Max(p[moving], q[moving]);
      const float hk = h[moving];
      // Wholly past a face, the nearer end is closest. Otherwise every point of the overlap ties
      // and its middle is taken: -1..3 against half extent 2 overlaps on -1..2 and gives 0.5, so
      // the contact does not jump to one end.
      if (hi < -hk) onSeg[moving] = hi;
      else if (lo > hk) onSeg[moving] = lo;
      else onSeg[moving] = 0.5f * (Mathf::Max(lo, -hk) + Mathf::Min(hi, hk));
    }
    Vector3 onBox = ClampToBox(onSeg, h);
    return {onSeg, onBox, (onSeg - onBox).SqrMagnitude()};
  }
  // Room for both ends and at most two face crossings on each of three axes.
  float ts[8];
  int n = 0;
  ts[n++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) <= kTiny) continue;
    for (float side : {-1.0f, 1.0f}) {
      float t = (side * h[i] - p[i]) / d[i];
      if (t > 0.0f && t < 1.0f) ts[n++] = t;
    }
  }
  ts[n++] = 1.0f;
  // Crossings were gathered axis by axis; the pieces below need them in order along the segment.
  std::sort(ts, ts + n);
  SegmentBox best;
  best.dist2 = Mathf::Infinity;
  for (int k = 0; k + 1 < n; ++k) {
    float t0 = ts[k], t1 = ts[k + 1];
    if (t1 < t0) continue;
    // No face plane is crossed within a piece, so its midpoint tells which faces the whole piece
    // lies beyond. Axes within the box's range add nothing to the distance.
    float tm = 0.5f * (t0 + t1);
    float qa = 0.0f, qb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      float v = p[i] + tm * d[i];
      float bound;
      if (v > h[i]) bound = h[i];
      else if (v < -h[i]) bound = -h[i];
      else continue;
      qa += d[i] * d[i];
      qb += (p[i] - bound) * d[i];
    }
    // The minimum is where qa * t + qb is 0, held to the piece. From (3, 0, 0) to (0, 3, 0) with
    // half extents 1, the middle piece has qa = 18 and qb = -9, so t = 0.5 and the squared
    // distance is 0.5. With qa near 0 the distance is constant along the piece and its start will
    // do.
    float t = qa > kTiny ? Mathf::Clamp(-qb / qa, t0, t1) : t0;
    Vector3 onSeg = p + d * t;
    Vector3 onBox = ClampToBox(onSeg, h);
    float dist2 = (onSeg - onBox).SqrMagnitude();
    if (dist2 < best.dist2) best = {onSeg, onBox, dist2};
  }
  return best;
}

// Reduces the pair to the closest points of the two cores, which also covers spheres, whose core
// is a single point.
Penetration CapsuleCapsule(const WorldShape& s, const WorldShape& o) {
  Vector3 c1, c2;
  ClosestSegmentSegment(s.a, s.b, o.a, o.b, c1, c2);
  Vector3 diff = c1 - c2;
  float dist2 = diff.SqrMagnitude();
  Penetration r;
  float dist;
  if (dist2 > kTiny) {
    dist = std::sqrt(dist2);
    r.normal = diff / dist;
  } else {
    // Cores cross: push sideways from the other's centre, else along +x.
    dist = 0.0f;
    Vector3 axis = (s.b - s.a).Normalized();
    Vector3 away = s.Center() - o.Center();
    // Removes the part along this core, leaving a push straight out from its side.
    away = away - axis * Vector3::Dot(away, axis);
    r.normal = away.SqrMagnitude() > kTiny ? away.Normalized() : Vector3::right();
  }
  // Radii of 0.5 each with cores 0.8 apart give 0.2; at 1.3 apart they give -0.3, a gap.
  r.depth = s.radius + o.radius - dist;
  r.point = c2 + r.normal * o.radius;
  return r;
}

// While the core stays outside the box, the nearest points give the exact push; once it touches or
// enters, the six faces are compared instead.
Penetration CapsuleBox(const WorldShape& s, const WorldShape& box) {
  Vector3 p = ToLocal(box, s.a), q = ToLocal(box, s.b);
  const Vector3& h = box.half;
  SegmentBox c = ClosestSegmentBox(p, q, h);
  Penetration r;
  if (c.dist2 > kTiny) {
    float dist = std::sqrt(c.dist2);
    r.normal = DirToWorld(box, (c.onSegment - c.onBox) / dist);
    r.depth = s.radius - dist;
    r.point = ToWorld(box, c.onBox);
    return r;
  }
  // The core reaches inside: leave through the nearest face.
  float best = Mathf::Infinity;
  int bestAxis = 1;
  float bestSide = 1.0f;
  for (int k = 0; k < 3; ++k) {
    float lo = Mathf::Min(p[k], q[k]), hi = Mathf::Max(p[k], q[k]);
    // The whole core must clear the face by the radius, so the far end counts. With half extent 1,
    // radius 0.5 and a core over 0.5..2.5, leaving by the plus side takes 1 and by the minus side
    // 4. On a tie the face tried first stays.
    float plus = h[k] - lo + s.radius;
    float minus = hi + h[k] + s.radius;
    if (plus < best) {
      best = plus;
      bestAxis = k;
      bestSide = 1.0f;
    }
    if (minus < best) {
      best = minus;
      bestAxis = k;
      bestSide = -1.0f;
    }
  }
  Vector3 onFace = c.onSegment;
  onFace[bestAxis] = bestSide * h[bestAxis];
  r.depth = best;
  r.normal = box.axis[bestAxis] * bestSide;
  r.point = ToWorld(box, onFace);
  return r;
}

// Measures the overlap of the boxes' shadows on 15 axes: three face axes of each box and nine edge
// cross products. The shallowest axis becomes the push direction; face and edge results are kept
// apart so they can be weighed afterwards.
Penetration BoxBox(const WorldShape& s, const WorldShape& o) {
  Vector3 t = s.center - o.center;
  float faceMin = Mathf::Infinity, edgeMin = Mathf::Infinity;
  Vector3 faceAxis = Vector3::up(), edgeAxis = Vector3::up();
  auto test = [&](Vector3 l, bool face) {
    float len2 = l.SqrMagnitude();
    // Parallel edges have a cross product near zero, which gives no direction to test.
    if (len2 < 1e-10f) return;
    if (!face) l = l / std::sqrt(len2);
    float ra = 0.0f, rb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      ra += s.half[i] * std::fabs(Vector3::Dot(s.axis[i], l));
      rb += o.half[i] * std::fabs(Vector3::Dot(o.axis[i], l));
    }
    // Half shadows of 1 and 1 with centres 1.5 apart along the axis overlap by 0.5; a negative
    // value means this axis separates the boxes.
    float overlap = ra + rb - std::fabs(Vector3::Dot(t, l));
    float& best = face ? faceMin : edgeMin;
    if (overlap < best) {
      best = overlap;
      (face ? faceAxis : edgeAxis) = l;
    }
  };
  for (int i = 0; i < 3; ++i) test(s.axis[i], true);
  for (int i = 0; i < 3; ++i) test(o.axis[i], true);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) test(Vector3::Cross(s.axis[i], o.axis[j]), false);
  Penetration r;
  // With a face depth of 1, an edge overlap must be below 0.9499 to take over.
  Vector3 axis = faceAxis;
  r.depth = faceMin;
  // An edge axis wins only when clearly shallower, so resting boxes keep face normals.
  if (edgeMin < faceMin * 0.95f - 1e-4f) {
    axis = edgeAxis;
    r.depth = edgeMin;
  }
  // The overlaps ignore the axis sign, so it is chosen here to point from o toward s.
  r.normal = Vector3::Dot(t, axis) >= 0.0f ? axis : -axis;
  r.point = ToWorld(o, ClampToBox(ToLocal(o, s.center), o.half));
  return r;
}

// Solves t * t + 2 * b * t + c = 0, which needs a unit dir. From 5 away, aimed at the centre of a
// sphere of radius 1, b = -5 and c = 24, so t = 4. A start outside and heading away is dropped
// early.
bool RaySphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float& t) {
  Vector3 m = origin - center;
  float b = Vector3::Dot(m, dir);
  float c = Vector3::Dot(m, m) - radius * radius;
  if (c > 0.0f && b > 0.0f) return false;
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  t = Mathf::Max(0.0f, -b - std::sqrt(disc));
  return true;
}

// Clips the ray against the three pairs of faces: it is inside the box from the last entry to the
// first exit.
RayResult RayBox(const WorldShape& box, const Vector3& origin, const Vector3& direction, float maxDistance) {
  RayResult r;
  Vector3 lo = ToLocal(box, origin);
  Vector3 ld{Vector3::Dot(direction, box.axis[0]), Vector3::Dot(direction, box.axis[1]),
             Vector3::Dot(direction, box.axis[2])};
  const Vector3& h = box.half;
  if (std::fabs(lo.x) <= h.x && std::fabs(lo.y) <= h.y && std::fabs(lo.z) <= h.z) return r;  // starts inside
  float enter = Mathf::NegativeInfinity, exit = Mathf::Infinity;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces either misses outright or is not limited by it;
    // dividing would blow up.
    if (std::fabs(ld[i]) <= kTiny) {
      if (std::fabs(lo[i]) > h[i]) return r;
      continue;
    }
    float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
    if (t1 > t2) std::swap(t1, t2);
    // The latest entry also names the face that is struck, needed for the normal.
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    exit = Mathf::Min(exit, t2);
  }
  // An exit before the last entry is a miss, and a negative entry puts the box behind the origin.
  if (enterAxis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) return r;
  r.hit = true;
  r.distance = enter;
  r.point = origin + direction * enter;
  r.normal = box.axis[enterAxis] * (ld[enterAxis] > 0.0f ? -1.0f : 1.0f);
  return r;
}

// Takes the nearest hit among the two end spheres and the cylinder between them.
RayResult RayCapsule(const WorldShape& cap, const Vector3& origin, const Vector3& dir, float maxDistance) {
  RayResult r;
  float rr = cap.radius * cap.radius;
  if ((origin - ClosestOnSegment(cap.a, cap.b, origin)).SqrMagnitude() < rr) return r;  // starts inside
  float best = Mathf::Infinity, t = 0.0f;
  if (RaySphere(origin, dir, cap.a, cap.radius, t)) best = Mathf::Min(best, t);
  if (RaySphere(origin, dir, cap.b, cap.radius, t)) best = Mathf::Min(best, t);
  Vector3 ab = cap.b - cap.a;
  float dd = Vector3::Dot(ab, ab);
  if (dd > kTiny) {
    Vector3 m = origin - cap.a;
    float md = Vector3::Dot(m, ab), nd = Vector3::Dot(dir, ab), mn = Vector3::Dot(m, dir);
    // Falls to 0 when the ray runs along the core; the end spheres then supply the hit.
    float qa = dd - nd * nd;
    float k = Vector3::Dot(m, m) - rr;
    float qc = dd * k - md * md;
    float qb = dd * mn - nd * md;
    if (std::fabs(qa) > kTiny) {
      float disc = qb * qb - qa * qc;
      if (disc >= 0.0f) {
        float tc = (-qb - std::sqrt(disc)) / qa;
        // Position of the hit along the core, scaled so that 0..dd is the stretch between the
        // ends; beyond it the cylinder does not exist.
        float s = md + tc * nd;
        if (tc >= 0.0f && s >= 0.0f && s <= dd) best = Mathf::Min(best, tc);
      }
    }
  }
  if (!(best <= maxDistance)) return r;
  r.hit = true;
  r.distance = best;
  r.point = origin + dir * best;
  Vector3 n = r.point - ClosestOnSegment(cap.a, cap.b, r.point);
  // A capsule of zero radius is hit on its core and has no outward direction, so the normal faces
  // back along the ray.
  r.normal = n.SqrMagnitude() > kTiny ? n.Normalized() : -dir;
  return r;
}

}  // namespace

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.half = Abs(halfExtents);
  // An unrotated box keeps exact unit axes, free of rounding.
  bool identity = rotation == Quaternion::identity();
  Vector3 ext;
  for (int i = 0; i < 3; ++i) {
    Vector3 unit;
    unit[i] = 1.0f;
    s.axis[i] = identity ? unit : (rotation * unit).Normalized();
    // Bounds that hold the turned box: half extents (2, 1, 1) turned 90 degrees about z give (1,
    // 2, 1).
    ext += Abs(s.axis[i]) * s.half[i];
  }
  s.a = s.b = center;
  s.min = center - ext;
  s.max = center + ext;
  return s;
}

WorldShape WorldShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
  WorldShape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  // A negative radius counts as 0, so the bounds never turn inside out.
  s.radius = Mathf::Max(0.0f, radius);
  s.center = (a + b) * 0.5f;
  Vector3 r(s.radius, s.radius, s.radius);
  s.min = Vector3::Min(a, b) - r;
  s.max = Vector3::Max(a, b) + r;
  return s;
}

// Moves every stored position, bounds included; axes, half extents and radius do not depend on
// position.
void WorldShape::Translate(const Vector3& d) {
  center += d;
  a += d;
  b += d;
  min += d;
  max += d;
}

Penetration Penetrate(const WorldShape& s, const WorldShape& o) {
  using K = WorldShape::Kind;
  if (s.kind == K::Capsule && o.kind == K::Capsule) return CapsuleCapsule(s, o);
  if (s.kind == K::Capsule) return CapsuleBox(s, o);
  // Only a box can be s by now. CapsuleBox wants the capsule first, so its normal points away from
  // s and must be reversed.
  if (o.kind == K::Capsule) {
    Penetration r = CapsuleBox(o, s);
    r.normal = -r.normal;
    return r;
  }
  return BoxBox(s, o);
}

RayResult RayCast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance) {
  return shape.kind == WorldShape::Kind::Box ? RayBox(shape, origin, direction, maxDistance)
                                             : RayCapsule(shape, origin, direction, maxDistance);
}

}  // namespace engine
