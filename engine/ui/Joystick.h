#pragma once
// An on-screen stick: the finger that goes down on it steers it until it is released.
//
// Rules:
// - The radius is half the smaller side of the joystick's rectangle. direction() is the
//   pointer's offset from the rectangle's centre divided by the radius, clipped to
//   length 1, so each component lies in [-1, 1]; below deadZone (a length) it is zero.
// - The handle (when set) is placed at direction x radius x handleRange from the centre.
// - One pointer at a time: the first down captures the stick; other pointers' downs,
//   drags and ups are ignored. Dragging starts with the first movement (no threshold).
// - Release (a pointer-up of the holding pointer, a made-up pointer-up, Release(), or
//   disabling the component) recentres: direction zero, handle at the centre.

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler {
 public:
  Joystick() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  void Awake() override;

  Ref<RectTransform> handle;
  float handleRange = 1.0f;
  float deadZone = 0.0f;

  Vector2 direction() const { return _direction; }
  bool isHeld() const { return _held; }
  int pointerId() const { return _pointerId; }
  void Release();

  void OnDisable() override { Release(); }
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

 private:
  void Follow(PointerEventData& data);
  void PlaceHandle();

  Vector2 _direction;
  bool _held = false;
  int _pointerId = 0;
};

}  // namespace engine
