/*
 * Flattens the drawn UI into one ordered list. Collect first updates the canvases, then walks the
 * root canvases in draw order and turns each drawn graphic into an item with its geometry, colour
 * and clip worked out. Items point to their graphics and canvases without owning them.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

std::vector<UiDrawItem> UiDrawList::Collect() {
  Canvas::UpdateCanvases();
  std::vector<UiDrawItem> out;
  for (Canvas* root : Canvas::RootCanvasesInDrawOrder()) {
    const std::vector<Graphic*>& graphics = root->Graphics();
    const Camera* cam = root->eventCamera();
    for (Graphic* g : graphics) {
      if (!g->IsDrawn()) continue;
      if (auto* mask = g->gameObject().GetComponent<Mask>(); mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic)
        continue;
      RectTransform* rt = g->rectTransform();
      if (!rt) continue;
      UiDrawItem item;
      item.graphic = g;
      item.rootCanvas = root;
      auto corners = rt->GetWorldCorners();
      for (int i = 0; i < 4; ++i) item.screenCorners[i] = RectTransformUtility::WorldToScreenPoint(cam, corners[i]);
      item.screenRect = rt->screenRect();
      item.canvasRect = rt->canvasRect();
      float h = rt->rect().height;
      float sideScreen = Vector2::Distance(item.screenCorners[0], item.screenCorners[1]);
      // Corners 0 and 1 span the left side, so its length over the rectangle's height gives the
      // scale: 100 pixels over 50 units is 2. A zero height takes the canvas scale, as there is
      // nothing to divide by.
      item.pixelsPerUnit = h != 0.0f ? sideScreen / h : root->scaleFactor();
      item.color = g->drawnColor();
      item.clipped = g->ClipRect(item.clipRect);
      out.push_back(item);
    }
  }
  return out;
}

}  // namespace engine
