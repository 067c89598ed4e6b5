#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
// Turns pointer input into UI events, several pointers at once. An engine module: add it
// with EventSystem::Install(engine); it runs in the input phase (phase 1), before the
// fixed steps and Update, so handlers see this frame's input.
//
// Each frame: the fed input takes effect (InputState::BeginFrame), the canvases update
// (laid out where something changed, Canvas::UpdateCanvases), then each pointer event is
// handled in the order it was fed, then every pointer is raycast again (the UI may have
// moved under a still pointer).
//
// Raycast: the graphics of every root canvas, topmost first (reverse draw order, see
// Canvas.h), that are active and enabled, raycastTarget, not under a canvas group with
// blocksRaycasts off, and hit inside their rectangle and every Mask above them. Only the
// topmost hit receives events.
//
// Dispatch, per pointer:
// - The object under the pointer and each of its ancestors are "hovered". Objects that
//   stop being hovered get PointerExit (deepest first), then new ones get PointerEnter
//   (deepest first). Enter and exit pair per object and pointer. A finger is hovering
//   only while it is down: it enters before its down and exits after its up. An object
//   deactivated while hovered gets no exit (its OnDisable is the place to forget it).
// - Down: PointerDown bubbles from the hit to the nearest object that takes it; that
//   object (or, when none, the nearest click handler) captures the pointer's up.
//   The click target is the nearest click handler above the hit; the drag target the
//   nearest drag handler, which gets InitializePotentialDrag at once.
// - Move while pressed: once the pointer is pixelDragThreshold pixels (default 10) from
//   where it went down (any movement when the drag target cleared useDragThreshold), the
//   drag target gets BeginDrag, then Drag for every movement. When the drag target is not
//   the captured object, that object gets its PointerUp at once and the click is off.
// - Up: PointerUp to the captured object, then PointerClick when the click target is
//   still the nearest click handler above the object under the pointer, then EndDrag
//   when dragging. Released elsewhere: no click.
// - Scroll bubbles from the hovered object to the nearest scroll handler.
// - Captures (press, click, drag) are dropped without events when their object is
//   destroyed, deactivated, or has no enabled handler left: the later up goes to nobody.
// - Under a canvas group that is not interactable, components take no PointerDown,
//   PointerClick, InitializePotentialDrag, BeginDrag, Drag or Scroll (the search goes on
//   up the tree). Enter, exit, up and end-drag still arrive, so every begin has its end.
// - A handler that throws is logged as an error; dispatch goes on.

#include <deque>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Component;
class Engine;
class GameObject;

class EventSystem : public EngineModule {
 public:
  static constexpr int kDefaultDragThreshold = 10;

  // The event system of the current engine, or nullptr.
  static EventSystem* current();
  // The engine's event system, added when it has none.
  static EventSystem& Install(Engine& engine);

  InputState& input() { return _input; }
  const InputState& input() const { return _input; }

  int pixelDragThreshold() const { return _dragThreshold; }
  // Negative values read as 0.
  void setPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

  void OnInput() override;
  void OnShutdown() override { _pointers.clear(); }

  // Every UI hit at a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // The topmost UI hit at a screen point (the one a pointer there gets), invalid for none:
  // RaycastAll's first hit, found without testing what lies below it.
  RaycastResult RaycastTopmost(Vector2 screenPoint) const { return Raycast(screenPoint, nullptr); }
  // The state of a pointer the system knows (fingers while down, the mouse once seen).
  const PointerEventData* pointerData(int pointerId) const;
  bool IsPointerOverGameObject(int pointerId) const;

  // Whether the dynamic type of `c` implements the handler interface of `type` (whether this
  // component takes it is still its own AcceptsEvent's answer). Learned once per type by the
  // current event system.
  static bool Implements(const Component& c, EventTriggerType type);
  // Nearest object from `start` upward with a component that takes `type`, or nullptr.
  static GameObject* GetEventHandler(GameObject* start, EventTriggerType type);
  // Sends `type` to every component of `target` that takes it; true when any did.
  static bool Execute(GameObject* target, EventTriggerType type, PointerEventData& data);
  // Execute on GetEventHandler(start, type); returns that object.
  static GameObject* ExecuteHierarchy(GameObject* start, EventTriggerType type, PointerEventData& data);

 private:
  // The topmost hit (an invalid result for none); with `all`, every hit into it.
  RaycastResult Raycast(Vector2 screenPoint, std::vector<RaycastResult>* all) const;
  PointerEventData& Data(int pointerId);
  void Process(const PointerEvent& e);
  void MoveTo(PointerEventData& d, Vector2 position);
  void UpdateHover(PointerEventData& d);
  void ExitAll(PointerEventData& d);
  void Press(PointerEventData& d);
  void Release(PointerEventData& d);
  void Drag(PointerEventData& d);
  void Validate(PointerEventData& d);

  struct TypeKinds {
    const std::type_info* type;
    unsigned kinds;  // bit n: implements the handler of EventTriggerType n
    // Where each implemented handler interface lies in an object of the type, from its
    // Component: reached without a cast per call.
    std::array<std::ptrdiff_t, 10> offsets;
  };
  const TypeKinds& KindsOf(const Component& c);
  // Sends `type` to `c` with `data`, or without data only asks whether `c` takes it; false
  // when it does not (no handler of `type`, or its AcceptsEvent says no). `system` holds what
  // was learned of c's type; without one a cast finds the handler.
  static bool Deliver(EventSystem* system, Component& c, EventTriggerType type, PointerEventData* data);
  // Whether some enabled component of `g` takes `type` (the interactable gate only when asked).
  static bool Takes(const GameObject& g, EventTriggerType type, bool gate);
  static bool HasAny(const GameObject* g, std::initializer_list<EventTriggerType> types);

  InputState _input;
  std::vector<TypeKinds> _kinds;  // sorted by type
  std::array<std::size_t, 16> _recentKinds{};  // places in _kinds, checked before a search
  int _dragThreshold = kDefaultDragThreshold;
  std::map<int, std::unique_ptr<PointerEventData>> _pointers;
  // Moves at the start of each input phase and whenever a handler may run: a pointer's hover
  // raycast stamped with the current value is still the answer at its point.
  std::uint64_t _stamp = 1;
  // The hover walk's lists, kept so a held pointer's frame allocates nothing; a handler that
  // starts another hover walk while one runs gets lists of its own.
  struct HoverLists {
    std::vector<GameObject*> chain;
    std::vector<GameObject*> stillHovered;
    std::vector<Ref<GameObject>> old;
  };
  HoverLists _hoverLists;
  bool _hoverListsInUse = false;
  // Execute's lists of a target's components, one per Execute running (handlers nest them);
  // a deque, so a nested one added keeps the outer ones in place.
  std::deque<std::vector<Ref<Component>>> _snapshots;
  std::size_t _snapshotsInUse = 0;
};

}  // namespace engine
