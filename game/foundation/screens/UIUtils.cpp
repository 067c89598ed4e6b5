/*
 * Gives the screen centre and a rect's centre as plain points, and makes a layout group arrange
 * itself again at once.
 */
#include "game/foundation/screens/UIUtils.h"

#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Vector2 UIUtils::ScreenCenter() {
  // The size is cast to float before halving, so a 1125 by 2436 screen gives (562.5, 1218).
  if (screenCenter.x == 0.0f && screenCenter.y == 0.0f)
    screenCenter = engine::Vector2(static_cast<float>(engine::Screen::width()) / 2.0f,
                                   static_cast<float>(engine::Screen::height()) / 2.0f);
  return screenCenter;
}

engine::Vector2 UIUtils::GetCenterPosition(engine::RectTransform& rect) {
  const engine::Vector3 p = rect.position();
  const engine::Vector2 size = rect.sizeDelta();
  // Position (100, 50) with size (200, 80) gives (200, 90).
  return engine::Vector2(p.x + size.x / 2.0f, p.y + size.y / 2.0f);
}

void UIUtils::Redraw(engine::LayoutGroup& group) {
  engine::Canvas::ForceUpdateCanvases();
  group.setEnabled(false);
  group.setEnabled(true);
  engine::Canvas::ForceUpdateCanvases();
}

}  // namespace game
