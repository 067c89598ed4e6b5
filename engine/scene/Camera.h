#pragma once
// A perspective camera looking along +z of its transform (left-handed, y-up).
//
// Rules:
// - fieldOfView is the vertical angle in degrees; the horizontal one follows from aspect().
// - The image is the whole screen (Screen::width() x Screen::height() pixels).
// - Screen points are in pixels from the bottom-left corner; their z is the depth of the
//   point along the camera's forward axis (negative behind the camera, which mirrors x and
//   y the way a pinhole does). A point nearer than 1e-6 to the
//   camera plane is projected as if it were 1e-6 ahead, so nothing divides by zero.
// - ScreenToWorldPoint reads z as the distance along forward, so it inverts
//   WorldToScreenPoint exactly (up to float rounding).
// - Only the transform's position and rotation are used; its scale is ignored.
// - Camera::main() is the first active and enabled camera on an object tagged "MainCamera",
//   else the first active and enabled camera, else nullptr.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  Camera() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
};

}  // namespace engine
