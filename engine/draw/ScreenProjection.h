#pragma once
// World points to draw-list pixels through one camera (top-left origin, y down), for one
// screen size. The camera's own pixel size may differ from the draw list's (a window that
// was resized since): points are stretched to the draw list.
//
// - The camera's pose and lens are read once, when the projection is made (CameraView.h):
//   make one per pass, after whatever moves the camera this frame.
// - Project: false for a point nearer than the camera's near plane (behind it included).
// - PixelsPerMetre: the size in pixels of one world metre at that point's depth, measured
//   along the camera's right; 0 when the point cannot be projected.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/CameraView.h"

namespace engine {

class Camera;

class ScreenProjection {
 public:
  ScreenProjection(const Camera& camera, int screenWidth, int screenHeight);

  bool Project(const Vector3& world, Vector2& out, float& depth) const;
  bool Project(const Vector3& world, Vector2& out) const {
    float depth;
    return Project(world, out, depth);
  }
  float PixelsPerMetre(const Vector3& world) const;
  // Which way world z runs toward the camera: -1 when the camera looks along +z, else 1.
  float TowardCameraZ() const;
  const Camera& camera() const { return *_camera; }
  const CameraView& view() const { return _view; }
  // The draw list's height in pixels (rows grow downward from 0).
  float height() const { return _height; }

 private:
  const Camera* _camera;
  CameraView _view;
  float _height, _sx, _sy;
};

}  // namespace engine
