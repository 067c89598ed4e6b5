/*
 * Moves a content rectangle inside a view by changing its anchoredPosition. Drag and wheel
 * handlers move content as events arrive, and LateUpdate then adds the spring, the inertia and the
 * clamping, measures the drag's velocity and reports the change. These steps share velocity, which
 * a drag builds up and LateUpdate spends once the drag has ended. Bounds are measured in the
 * view's local space, and CalculateOffset gives the correction that brings content back to an
 * edge. Position writes go through SetContentPosition, which holds disabled axes still.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
bool Enabled(const ScrollRect& s, int axis) { return axis == 0 ? s.horizontal : s.vertical; }

// Resistance of a drag pulled `overStretch` past the edge of a view of size `viewSize`.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result grows with the pull but stays below viewSize: a pull of 100 on a view of 200 gives
  // (1 - 1 / 1.275) * 200, about 43.
  return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretch);
}
}  // namespace

void ScrollRect::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

void ScrollRect::OnEnable() {
  _hasLastNormalized = false;
  if (content) {
    _previousPosition = content->anchoredPosition();
    // Taking the present position as the baseline keeps the first LateUpdate from raising
    // onValueChanged when nothing has moved.
    _lastNormalized = normalizedPosition();
    _hasLastNormalized = true;
  }
}

void ScrollRect::OnDisable() {
  _dragging = false;
  velocity = Vector2::zero();
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = viewRect();
  return v ? v->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return Rect();
  auto corners = c->GetWorldCorners();
  Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
  for (const Vector3& w : corners) {
    // All four corners are taken into the view's space and boxed, so the bounds compare directly
    // with the view's rect().
    Vector2 p = v->transform().InverseTransformPoint(w);
    lo = Vector2::Min(lo, p);
    hi = Vector2::Max(hi, p);
  }
  Rect b = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
  Rect view = ViewBounds();
  Vector2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float diff = view.size()[axis] - b.size()[axis];
    // Small content is widened to the view's size, split by its pivot: a view of 300 and content
    // of 100 with pivot 0.5 differ by 200, so the left edge moves out 100 and the width becomes
    // 300.
    if (diff <= 0.0f) continue;
    if (axis == 0) {
      b.x -= diff * pivot.x;
      b.width += diff;
    } else {
      b.y -= diff * pivot.y;
      b.height += diff;
    }
  }
  return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view = ViewBounds();
  Rect c = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (!Enabled(*this, axis)) continue;
    float lo = c.min()[axis] + delta[axis];
    float hi = c.max()[axis] + delta[axis];
    // A low edge inside the view leaves a gap there, so the offset is negative; a gap at the high
    // edge gives a positive one. Content that covers the view gets 0.
    if (lo > view.min()[axis])
      offset[axis] = view.min()[axis] - lo;
    else if (hi < view.max()[axis])
      offset[axis] = view.max()[axis] - hi;
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 n;
  Rect view = ViewBounds();
  Rect c = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = c.size()[axis] - view.size()[axis];
    // With nothing hidden the division below would be by zero or flip its sign, so the answer is
    // just 0 or 1.
    if (hidden <= 0.0f)
      n[axis] = view.min()[axis] > c.min()[axis] ? 1.0f : 0.0f;
    else
      n[axis] = (view.min()[axis] - c.min()[axis]) / hidden;
  }
  return n;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* c = content.Get();
  if (!c) return;
  Rect view = ViewBounds();
  Rect b = ContentBounds();
  float hidden = b.size()[axis] - view.size()[axis];
  // The inverse of normalizedPosition: with the view's min at 0 and 200 hidden, a value of 0.25
  // wants the content's min at -50. The position then shifts by the difference from the present
  // min.
  float wantedMin = view.min()[axis] - value * hidden;
  Vector2 position = c->anchoredPosition();
  position[axis] += wantedMin - b.min()[axis];
  SetContentPosition(position);
  velocity[axis] = 0.0f;
}

void ScrollRect::setNormalizedPosition(Vector2 value) {
  SetNormalizedAxis(0, value.x);
  SetNormalizedAxis(1, value.y);
  RaiseIfChanged();
}
void ScrollRect::setHorizontalNormalizedPosition(float value) {
  SetNormalizedAxis(0, value);
  RaiseIfChanged();
}
void ScrollRect::setVerticalNormalizedPosition(float value) {
  SetNormalizedAxis(1, value);
  RaiseIfChanged();
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) c->setAnchoredPosition(position);
}

void ScrollRect::RaiseIfChanged() {
  if (!content) return;
  Vector2 n = normalizedPosition();
  if (_hasLastNormalized && n == _lastNormalized) return;
  // Stored before raising, so a handler that sets the position compares against the new value.
  _lastNormalized = n;
  _hasLastNormalized = true;
  onValueChanged.Raise(n);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* v = viewRect();
  if (!isActiveAndEnabled() || !content || !v || _dragging) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, data.position, data.pressEventCamera(), local))
    return;
  _dragging = true;
  _dragPointer = data.pointerId;
  // The start point is kept in the view's space, which stays put while content moves under the
  // pointer.
  _pointerStart = local;
  _contentStart = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* v = viewRect();
  if (!_dragging || data.pointerId != _dragPointer || !content || !v) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, data.position, data.pressEventCamera(), local))
    return;
  // Worked out from the drag's start rather than the last event, so the rubber band's resistance
  // doesn't build up from event to event.
  Vector2 position = _contentStart + (local - _pointerStart);
  Vector2 now = content->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  Vector2 offset = CalculateOffset(position - now);
  // This puts content at the edge, and the elastic step then lets part of the pull back out. For a
  // pull 100 past the edge of a view of 200, offset is -100 and content ends about 43 past it.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], view.size()[axis]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  // The end of another pointer's drag leaves this one running.
  if (data.Addresses(_dragPointer)) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!content) return;
  Vector2 delta = data.scrollDelta;
  // A wheel on a one-axis view scrolls that axis.
  if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
  // Wheel up shows what is above: content moves down.
  Vector2 position = content->anchoredPosition() + Vector2(delta.x, -delta.y) * scrollSensitivity;
  // Only Clamped is corrected here; an Elastic overshoot stays and LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (!_dragging && dt > 0.0f && (offset != Vector2::zero() || velocity != Vector2::zero())) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (!Enabled(*this, axis)) {
        velocity[axis] = 0.0f;
        continue;
      }
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity[axis];
        // The target is the edge itself, the present position plus the offset, and the current
        // speed carries into the spring.
        position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        velocity[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 a speed of
        // 100 is 13.5 after one second, however many frames that took.
        velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
        position[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0.0f;
      }
    }
    // Inertia may have carried content past an edge in this step, so the new position is checked
    // before it is written.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (_dragging && inertia && dt > 0.0f) {
    Vector2 measured = (c->anchoredPosition() - _previousPosition) / dt;
    // Blending smooths out uneven pointer events: at dt = 0.02 velocity moves a fifth of the way
    // to the measured speed.
    velocity = Vector2::Lerp(velocity, measured, dt * 10.0f);
  }
  // Recorded after this frame's own movement, so the next measurement covers only what happens
  // from here on.
  _previousPosition = c->anchoredPosition();
  RaiseIfChanged();
}

}  // namespace engine
