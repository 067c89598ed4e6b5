/*
 * Projects the world point to screen pixels and tests only its x and y against a rectangle of the
 * camera's pixel size.
 */
#include "game/foundation/utility/CameraUtility.h"

#include "engine/math/Rect.h"

namespace game {

bool CameraUtility::InCameraView(const engine::Camera& camera, const engine::Vector3& worldPosition) {
  engine::Vector3 screen = camera.WorldToScreenPoint(worldPosition);
  engine::Rect view(0.0f, 0.0f, static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()));
  return view.Contains(engine::Vector2(screen.x, screen.y));
}

}  // namespace game
