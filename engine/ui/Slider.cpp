/*
 * Keeps a number within a range and maps it both ways to a position along one axis. Setters and
 * pointer input meet in Set, which clamps, stores, redraws and then raises the event; pointer
 * positions get there through SetFromPointer and setNormalizedValue. UpdateVisuals shows the
 * result by moving anchors only.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::setDirection(Direction d) {
  _direction = d;
  UpdateVisuals();
}
void Slider::setMinValue(float v) {
  _min = v;
  Set(_value, true);
  // Set redraws only when the value changes, but a new bound moves the normalized place anyway:
  // value 5 in 0..10 sits at 0.5, and at 0 once the minimum is 5.
  UpdateVisuals();
}
void Slider::setMaxValue(float v) {
  _max = v;
  Set(_value, true);
  UpdateVisuals();
}
void Slider::setWholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
}

float Slider::ClampValue(float v) const {
  float lo = Mathf::Min(_min, _max), hi = Mathf::Max(_min, _max);
  v = Mathf::Clamp(v, lo, hi);
  if (_wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float next = ClampValue(v);
  if (next == _value) return;
  _value = next;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(_value);
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(_min, _max, _value); }

void Slider::setNormalizedValue(float n) { setValue(Mathf::Lerp(_min, _max, n)); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly rather than through Set, so enabling raises no event.
  _value = ClampValue(_value);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int a = axis();
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    if (reversed())
      lo[a] = 1.0f - n;
    else
      hi[a] = n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    // Equal anchors on the slide axis pin the handle to one point; the other axis keeps its 0..1
    // stretch.
    lo[a] = hi[a] = reversed() ? 1.0f - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(PointerEventData& data) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.Get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.Get()) area = f->parentRect();
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position, data.pressEventCamera(), local))
    return;
  Rect r = area->rect();
  int a = axis();
  float size = r.size()[a];
  if (size <= 0.0f) return;
  // With a minimum of -50 and a size of 200, a local 0 gives 50 / 200 = 0.25, or 0.75 when
  // reversed.
  float n = Mathf::Clamp01((local[a] - r.min()[a]) / size);
  setNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsActive() && IsInteractable()) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsActive() && IsInteractable()) SetFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

}  // namespace engine
