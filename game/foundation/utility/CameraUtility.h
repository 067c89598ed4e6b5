#pragma once
// Whether a world position shows on screen: its screen point lies in (0, 0, screen width,
// screen height), the left and bottom edges included, the right and top ones excluded.
// Depth is not tested, so a point behind the camera can count as in view.

#include "engine/math/Vector3.h"
#include "engine/scene/Camera.h"

namespace game {

struct CameraUtility {
  static bool InCameraView(const engine::Camera& camera, const engine::Vector3& worldPosition);
};

}  // namespace game
