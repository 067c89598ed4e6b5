#pragma once
// A camera's pose and lens read once, for a pass that projects many points while nothing
// moves the camera (a frame's health bars, the follow's zones, one drawing).
//
// - WorldToScreenPoint / ScreenToWorldPoint give exactly what the camera's own functions
//   give at the moment the view was taken: the same values, in the same arithmetic order.
// - It holds no pointer to the camera: a view taken before the camera moves keeps the old pose.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

class CameraView {
 public:
  explicit CameraView(const Camera& camera);

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

  const Vector3& position() const { return _position; }
  float nearClipPlane() const { return _nearClipPlane; }
  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }

 private:
  Vector3 _position;
  Quaternion _rotation;
  Quaternion _inverseRotation;
  float _tanHalfFov = 0;
  float _aspect = 1;
  float _nearClipPlane = 0;
  int _pixelWidth = 1;
  int _pixelHeight = 1;
};

}  // namespace engine
