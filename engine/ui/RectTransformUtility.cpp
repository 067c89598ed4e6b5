#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  if (!cam) return Vector2(world.x, world.y);
  Vector3 s = cam->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

namespace {

// A node's transform and its ancestors (the node first), for the world pose worked out in one
// go. UI nodes are mostly unrotated and unscaled: a step that rotates by the identity or
// scales by one gives back its input exactly, so it is skipped, and the results are the very
// numbers Transform's own position(), rotation() and InverseTransformPoint() give.
struct Chain {
  static constexpr int kMax = 32;
  const Transform* nodes[kMax];
  int size = 0;
  bool complete = true;  // false past kMax ancestors: Transform's own functions are used then

  explicit Chain(const Transform& t) {
    for (const Transform* n = &t; n; n = n->parent()) {
      if (size == kMax) {
        complete = false;
        return;
      }
      nodes[size++] = n;
    }
  }
};

bool IsIdentity(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1; }
bool IsOne(const Vector3& s) { return s.x == 1 && s.y == 1 && s.z == 1; }
float SafeInverse(float v) { return v == 0 ? 0 : 1.0f / v; }

Vector3 Position(const Chain& c) {
  Vector3 p = c.nodes[0]->localPosition();
  for (int i = 1; i < c.size; ++i) {
    const Transform& a = *c.nodes[i];
    const Vector3 s = a.localScale();
    if (!IsOne(s)) p = Vector3::Scale(s, p);
    const Quaternion r = a.localRotation();
    if (!IsIdentity(r)) p = r * p;
    p = p + a.localPosition();
  }
  return p;
}

Quaternion Rotation(const Chain& c) {
  Quaternion q = c.nodes[c.size - 1]->localRotation();
  for (int i = c.size - 2; i >= 0; --i) {
    const Quaternion local = c.nodes[i]->localRotation();
    if (IsIdentity(local)) continue;
    q = IsIdentity(q) ? local : q * local;
  }
  return q;
}

Vector3 InversePoint(const Chain& c, Vector3 q) {
  for (int i = c.size - 1; i >= 0; --i) {
    const Transform& a = *c.nodes[i];
    q = q - a.localPosition();
    const Quaternion r = a.localRotation();
    if (!IsIdentity(r)) q = Quaternion::Inverse(r) * q;
    const Vector3 s = a.localScale();
    if (!IsOne(s)) q = Vector3(q.x * SafeInverse(s.x), q.y * SafeInverse(s.y), q.z * SafeInverse(s.z));
  }
  return q;
}

// Where the pointer's ray meets the rectangle's plane, as the rectangle is placed now.
bool RayToPlane(const RectTransform& rect, const Chain& chain, Vector2 screenPoint, const Camera* cam,
                Vector3& worldPoint) {
  const Transform& t = rect.transform();
  Vector3 planePoint = chain.complete ? Position(chain) : t.position();
  Vector3 normal = (chain.complete ? Rotation(chain) : t.rotation()) * Vector3::forward();
  Vector3 origin, direction;
  if (cam) {
    origin = cam->transform().position();
    direction = (cam->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 1.0f)) - origin).Normalized();
  } else {
    origin = Vector3(screenPoint.x, screenPoint.y, 0.0f);
    direction = Vector3::forward();
  }
  float denom = Vector3::Dot(direction, normal);
  if (std::fabs(denom) < 1e-8f) return false;
  float distance = Vector3::Dot(planePoint - origin, normal) / denom;
  if (cam && distance < 0.0f) return false;
  worldPoint = origin + direction * distance;
  return true;
}

bool RayToPlane(const RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector3& worldPoint) {
  return RayToPlane(rect, Chain(rect.transform()), screenPoint, cam, worldPoint);
}

bool LocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector2& localPoint) {
  const Chain chain(rect.transform());
  Vector3 world;
  if (!RayToPlane(rect, chain, screenPoint, cam, world)) return false;
  Vector3 local = chain.complete ? InversePoint(chain, world) : rect.transform().InverseTransformPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
  rect.RefreshChain();
  return RayToPlane(rect, screenPoint, cam, worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
  rect.RefreshChain();
  return LocalPoint(rect, screenPoint, cam, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  return rect.rect().Contains(local);
}

bool RectTransformUtility::ContainsScreenPointAsPlaced(const RectTransform& rect, Vector2 screenPoint,
                                                       const Camera* cam) {
  Vector2 local;
  return LocalPoint(rect, screenPoint, cam, local) && rect.rect().Contains(local);
}

}  // namespace engine
