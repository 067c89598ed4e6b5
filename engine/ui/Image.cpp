/*
 * Turns the fill settings into geometry: a cut-down rectangle for straight fills, a start angle
 * for the radial one.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setFillAmount(float value) { _fillAmount = Mathf::Clamp01(value); }

Rect Image::FilledRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  if (type != Type::Filled) return r;
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.width * _fillAmount;
    // From the right, a 200 wide rectangle filled to 0.25 starts at xMax - 50.
    return Rect(fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height);
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * _fillAmount;
    return Rect(r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h);
  }
  // Radial360 keeps the whole rectangle.
  return r;
}

float Image::FillStartAngle() const {
  switch (fillOrigin) {
    case 1: return 0.0f;
    case 2: return 90.0f;
    case 3: return 180.0f;
    default: return 270.0f;
  }
}

}  // namespace engine
