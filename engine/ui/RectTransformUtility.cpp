/*
 * Turns a screen pixel into a point on a UI rectangle by casting a ray at the rectangle's plane,
 * and tests such points against the rectangle. The plain functions refresh the rectangle's
 * ancestors before they run the shared ray code, while the AsPlaced ones run it on the transforms
 * as they stand. Out parameters are written only when the function returns true.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransformChain.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  if (!cam) return Vector2(world.x, world.y);
  Vector3 s = cam->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

namespace {

// Where the pointer's ray meets the rectangle's plane, as the rectangle is placed now.
bool RayToPlane(const RectTransform& rect, const TransformChain& chain, Vector2 screenPoint, const Camera* cam,
                Vector3& worldPoint) {
  const Transform& t = rect.transform();
  // A chain that is not complete can't answer, so the Transform itself gives the position and
  // rotation.
  Vector3 planePoint = chain.complete() ? chain.Position() : t.position();
  Vector3 normal = (chain.complete() ? chain.Rotation() : t.rotation()) * Vector3::forward();
  Vector3 origin, direction;
  if (cam) {
    origin = cam->transform().position();
    // The pixel is unprojected one unit deep only to get a direction, normalized so that distance
    // below is in world units.
    direction = (cam->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 1.0f)) - origin).Normalized();
  } else {
    origin = Vector3(screenPoint.x, screenPoint.y, 0.0f);
    direction = Vector3::forward();
  }
  float denom = Vector3::Dot(direction, normal);
  // A rectangle seen edge-on has no usable hit, and dividing by so small a denom would throw the
  // point far away.
  if (std::fabs(denom) < 1e-8f) return false;
  float distance = Vector3::Dot(planePoint - origin, normal) / denom;
  // Without a camera a negative distance counts as a hit, since the ray starts at z = 0 and the
  // rectangle may lie on either side: an unrotated one at z = -5 is hit at z = -5.
  if (cam && distance < 0.0f) return false;
  worldPoint = origin + direction * distance;
  return true;
}

bool RayToPlane(const RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector3& worldPoint) {
  return RayToPlane(rect, TransformChain(rect.transform()), screenPoint, cam, worldPoint);
}

bool LocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* cam, Vector2& localPoint) {
  // One chain serves both the ray hit and the way back to local space, so both use the same
  // placement.
  const TransformChain chain(rect.transform());
  Vector3 world;
  if (!RayToPlane(rect, chain, screenPoint, cam, world)) return false;
  Vector3 local = chain.complete() ? chain.InversePoint(world) : rect.transform().InverseTransformPoint(world);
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

bool RectTransformUtility::LocalPointAsPlaced(const RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                              Vector2& localPoint) {
  return LocalPoint(rect, screenPoint, cam, localPoint);
}

bool RectTransformUtility::ContainsScreenPointAsPlaced(const RectTransform& rect, Vector2 screenPoint,
                                                       const Camera* cam) {
  Vector2 local;
  // The ray test must come first, because local is set only on a hit.
  return LocalPoint(rect, screenPoint, cam, local) && rect.rect().Contains(local);
}

}  // namespace engine
