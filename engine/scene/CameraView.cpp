/*
 * Converts points between world space and screen pixels for one camera, using a pose and lens
 * copied out in the constructor. WorldToScreenPoint rotates the point into camera space and
 * divides by the view's half extents at that depth. ScreenToWorldPoint runs the same steps
 * backwards.
 */
#include "engine/scene/CameraView.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr float kMinDepth = 1e-6f;  // nothing divides by zero
}  // namespace

// Fields initialise in the order the class declares them, so _rotation must stay declared before
// _inverseRotation, which is computed from it.
CameraView::CameraView(const Camera& camera)
    : _position(camera.transform().position()),
      _rotation(camera.transform().rotation()),
      _inverseRotation(Quaternion::Inverse(_rotation)),
      _tanHalfFov(std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad)),
      _aspect(camera.aspect()),
      _nearClipPlane(camera.nearClipPlane),
      _pixelWidth(camera.pixelWidth()),
      _pixelHeight(camera.pixelHeight()) {}

Vector3 CameraView::WorldToScreenPoint(const Vector3& world) const {
  Vector3 local = _inverseRotation * (world - _position);
  float depth = local.z;
  if (std::fabs(depth) < kMinDepth) depth = kMinDepth;
  float halfHeight = depth * _tanHalfFov;
  float halfWidth = halfHeight * _aspect;
  float ndcX = local.x / halfWidth;
  float ndcY = local.y / halfHeight;
  // The z returned is the unclamped camera-space depth, which ScreenToWorldPoint needs to undo the
  // projection. With a width of 1920, ndcX 0 lands on 960.
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(_pixelWidth),
          (ndcY + 1.0f) * 0.5f * static_cast<float>(_pixelHeight), local.z};
}

Vector3 CameraView::ScreenToWorldPoint(const Vector3& screen) const {
  float ndcX = screen.x / static_cast<float>(_pixelWidth) * 2.0f - 1.0f;
  float ndcY = screen.y / static_cast<float>(_pixelHeight) * 2.0f - 1.0f;
  float halfHeight = screen.z * _tanHalfFov;
  float halfWidth = halfHeight * _aspect;
  Vector3 local(ndcX * halfWidth, ndcY * halfHeight, screen.z);
  return _position + _rotation * local;
}

}  // namespace engine
