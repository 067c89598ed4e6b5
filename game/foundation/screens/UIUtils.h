#pragma once
// Small UI geometry and relayout helpers.
// - ScreenCenter(): half the screen size, computed on the first read and cached (zero means
//   not computed yet; ResetScreenCenter forgets it, e.g. after a resize).
// - GetCenterPosition(rect): the rect's world position plus half its size delta, in x and y.
// - Redraw(group): updates the canvases, disables and re-enables the layout group, and
//   updates the canvases again.

#include "engine/math/Vector2.h"

namespace engine {
class LayoutGroup;
class RectTransform;
}  // namespace engine

namespace game {

struct UIUtils {
  static engine::Vector2 ScreenCenter();
  static void ResetScreenCenter() { screenCenter = engine::Vector2(0.0f, 0.0f); }
  static engine::Vector2 GetCenterPosition(engine::RectTransform& rect);
  static void Redraw(engine::LayoutGroup& group);

  static inline engine::Vector2 screenCenter{0.0f, 0.0f};
};

}  // namespace game
