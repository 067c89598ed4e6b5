/*
 * Works out a graphic's colour, visibility, hit test and clip area. Nothing is cached: each call
 * looks up the components it needs again, so a changed hierarchy shows at the next call. Raycast
 * and ClipRect make the same walk, from the object itself up to the root, passing over objects
 * without an enabled Mask.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Graphic::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Color Graphic::drawnColor() const {
  Color c = color * tint;
  // Alphas multiply: 0.5 in color, 0.5 in tint and 0.5 from the groups draw at 0.125.
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

bool Graphic::IsDrawn() const {
  if (!isActiveAndEnabled()) return false;
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return false;
  return drawnColor().a > 0.0f;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    auto* mask = t->gameObject().GetComponent<Mask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    auto* maskRect = t->gameObject().GetComponent<RectTransform>();
    // A mask whose object has no RectTransform blocks nothing here, and ClipRect skips it too.
    if (maskRect && !RectTransformUtility::RectangleContainsScreenPoint(*maskRect, screenPoint, eventCamera))
      return false;
  }
  return true;
}

bool Graphic::ClipRect(Rect& out) const {
  bool any = false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    auto* mask = t->gameObject().GetComponent<Mask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    auto* maskRect = t->gameObject().GetComponent<RectTransform>();
    if (!maskRect) continue;
    Rect r = maskRect->screenRect();
    // The first mask seeds the result; out stays untouched when the walk finds none.
    if (!any) {
      out = r;
      any = true;
    } else {
      float xMin = Mathf::Max(out.xMin(), r.xMin()), yMin = Mathf::Max(out.yMin(), r.yMin());
      float xMax = Mathf::Min(out.xMax(), r.xMax()), yMax = Mathf::Min(out.yMax(), r.yMax());
      // Disjoint masks give an empty rectangle, not a negative one: x ranges 0 to 10 and 20 to 30
      // yield xMin 20 and xMax 10, which is raised to 20. The result is still true.
      out = Rect::MinMaxRect(xMin, yMin, Mathf::Max(xMin, xMax), Mathf::Max(yMin, yMax));
    }
  }
  return any;
}

}  // namespace engine
