/*
 * Maps world points to screen pixels: the view projects them, then the result is scaled from the
 * camera's pixel size to the screen's and y is flipped to run downwards.
 */
#include "engine/draw/ScreenProjection.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

// An 800-pixel-wide camera on a 1600-pixel-wide screen gives _sx = 2. The camera is kept by
// pointer, so it must outlive this object.
ScreenProjection::ScreenProjection(const Camera& camera, int screenWidth, int screenHeight)
    : _camera(&camera),
      _view(camera),
      _height(static_cast<float>(screenHeight)),
      _sx(static_cast<float>(screenWidth) / static_cast<float>(std::max(1, camera.pixelWidth()))),
      _sy(static_cast<float>(screenHeight) / static_cast<float>(std::max(1, camera.pixelHeight()))) {}

bool ScreenProjection::Project(const Vector3& world, Vector2& out, float& depth) const {
  Vector3 s = _view.WorldToScreenPoint(world);
  // On failure, out and depth are left unchanged.
  if (s.z <= _view.nearClipPlane()) return false;
  out = Vector2(s.x * _sx, _height - s.y * _sy);
  depth = s.z;
  return true;
}

// Measures the horizontal screen distance to a second point one step along the camera's right; 0
// when either point fails to project.
float ScreenProjection::PixelsPerMetre(const Vector3& world) const {
  Vector2 a, b;
  if (!Project(world, a) || !Project(world + _camera->transform().right(), b)) return 0;
  return std::abs(b.x - a.x);
}

float ScreenProjection::TowardCameraZ() const { return _camera->transform().forward().z > 0 ? -1.0f : 1.0f; }

}  // namespace engine
