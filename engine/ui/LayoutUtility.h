#pragma once
// Reads the layout sizes of a node along an axis (0 horizontal, 1 vertical).
//
// Rules:
// - A value set (>= 0) on an active LayoutElement of the node wins.
// - Otherwise the largest value among the node's active ILayoutElement components; 0 when
//   there is none.
// - Preferred is never below min.

namespace engine {

class GameObject;
class RectTransform;

struct LayoutUtility {
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // An active LayoutElement with ignoreLayout set.
  static bool IgnoresLayout(const GameObject& obj);
};

}  // namespace engine
