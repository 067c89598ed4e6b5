#pragma once
// Conversions between world points, screen pixels and UI rectangles.
//
// Screen points are pixels from the bottom-left corner. `cam` is the camera a canvas is
// seen through (Canvas::eventCamera()); nullptr means a screen-space overlay, where
// world x, y are screen pixels.
// - WorldToScreenPoint: through the camera, or x, y as they are without one.
// - ScreenPointToWorldPointInRectangle: the point where the pointer's ray meets the
//   rectangle's plane (a line straight into the screen without a camera; a ray from the
//   camera, hitting only in front of it, with one). False when the ray misses the plane.
// - ScreenPointToLocalPointInRectangle: that point in the rectangle's local space
//   (relative to its pivot, the space rect() is in).
// - RectangleContainsScreenPoint: that local point lies in rect() (min edges included,
//   max edges excluded).
// Each refreshes the rectangle's chain of ancestors first (RectTransform::RefreshChain);
// ContainsScreenPointAsPlaced and LocalPointAsPlaced are RectangleContainsScreenPoint and
// ScreenPointToLocalPointInRectangle without it, for a tree its canvas has just updated (the
// event system's raycasts) or a chain the caller has just refreshed.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

struct RectTransformUtility {
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
  static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                                 Vector2& localPoint);
  static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screenPoint, const Camera* cam = nullptr);
  static bool LocalPointAsPlaced(const RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                 Vector2& localPoint);
  static bool ContainsScreenPointAsPlaced(const RectTransform& rect, Vector2 screenPoint, const Camera* cam);
};

}  // namespace engine
