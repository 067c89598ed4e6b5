/*
 * Turns one pointer's position into a direction and moves the handle to match. A press and each
 * later drag go through Follow, which works the direction out afresh and hands over to
 * PlaceHandle. Release clears the state and uses the same PlaceHandle, so handle and direction
 * stay in step.
 */
#include "engine/ui/Joystick.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Joystick::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

void Joystick::Release() {
  _held = false;
  _direction = Vector2::zero();
  PlaceHandle();
}

void Joystick::OnPointerDown(PointerEventData& data) {
  if (_held) return;
  _held = true;
  _pointerId = data.pointerId;
  Follow(data);
}

// Addresses also accepts kAnyPointer, so a default-constructed event lets go as well; OnDrag wants
// the exact id.
void Joystick::OnPointerUp(PointerEventData& data) {
  if (_held && data.Addresses(_pointerId)) Release();
}

void Joystick::OnDrag(PointerEventData& data) {
  if (_held && data.pointerId == _pointerId) Follow(data);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Joystick::Follow(PointerEventData& data) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Vector2 local;
  // A point that cannot be mapped leaves the last direction and handle position standing.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, data.position, data.pressEventCamera(), local))
    return;
  Rect r = rt->rect();
  float radius = Mathf::Min(r.width, r.height) * 0.5f;
  if (radius <= 0.0f) {
    _direction = Vector2::zero();
  } else {
    // In a 200 x 100 rectangle the radius is 50: 30 to the right of centre gives 0.6, while 80
    // gives 1.6, cut to 1.
    Vector2 v = Vector2::ClampMagnitude((local - r.center()) / radius, 1.0f);
    _direction = v.Magnitude() < deadZone ? Vector2::zero() : v;
  }
  PlaceHandle();
}

void Joystick::PlaceHandle() {
  RectTransform* h = handle.Get();
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!h || !rt) return;
  Rect r = rt->rect();
  float radius = Mathf::Min(r.width, r.height) * 0.5f;
  // Anchored at the joystick's centre, so the anchored position is the offset from it.
  h->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
  h->setAnchoredPosition(_direction * radius * handleRange);
}

}  // namespace engine
