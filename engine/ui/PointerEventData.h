#pragma once
// What a pointer event handler is told about the pointer.
//
// The event system keeps one PointerEventData per pointer for as long as the pointer
// exists and passes it to every handler; handlers read it during the call. Code that
// makes up an event of its own (a forced release) default-constructs one: its pointerId
// is kAnyPointer, which widgets read as "whichever pointer you hold".

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Camera;
class Graphic;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;  // valid during the frame of the raycast
  const Camera* eventCamera = nullptr;
  int drawIndex = -1;          // position in the frame's draw order (higher is on top)
  Vector2 screenPosition;
  bool isValid() const { return gameObject.IsUsable(); }
};

class PointerEventData {
 public:
  static constexpr int kAnyPointer = -1000;

  int pointerId = kAnyPointer;
  Vector2 position;
  Vector2 delta;          // movement since the previous event of this pointer
  Vector2 pressPosition;
  Vector2 scrollDelta;
  bool pressed = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool eligibleForClick = false;

  // The topmost hit now and at the press.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // Kept by the event system: where pointerCurrentRaycast was cast and the event system's
  // count at that time, so a second hover test of the same point in one input phase with no
  // handler run in between takes the same answer.
  Vector2 raycastPosition;
  std::uint64_t raycastStamp = 0;
  // Object the pointer is over (the topmost hit) and every ancestor it entered.
  Ref<GameObject> pointerEnter;
  std::vector<Ref<GameObject>> hovered;
  // Object that took the press (gets the up), the raw object hit at the press, the
  // object that gets the click, and the object being dragged.
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerClick;
  Ref<GameObject> pointerDrag;

  const Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera; }
  const Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }

  // True for a default-constructed event or one of this pointer.
  bool Addresses(int heldPointerId) const { return pointerId == kAnyPointer || pointerId == heldPointerId; }
};

}  // namespace engine
