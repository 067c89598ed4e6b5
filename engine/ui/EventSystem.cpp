/*
 * Turns the frame's pointer events into calls on UI components. OnInput hands each event to
 * Process, which moves the pointer, refreshes its hover through Raycast, and then presses, drags,
 * releases or scrolls; those steps reach components through Execute and Deliver. Handlers may
 * change or destroy objects, so captures are held as references that Validate checks again between
 * dispatches, and Execute raises _stamp so that an older raycast is not reused. What each
 * component type implements is learned once and kept in _kinds.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// An event type not listed here falls to the default and so passes through groups that are not
// interactable.
bool Gated(EventTriggerType type) {
  switch (type) {
    case EventTriggerType::PointerDown:
    case EventTriggerType::PointerClick:
    case EventTriggerType::InitializePotentialDrag:
    case EventTriggerType::BeginDrag:
    case EventTriggerType::Drag:
    case EventTriggerType::Scroll:
      return true;
    default:
      return false;
  }
}

// Scroll has to stay the last enumerator: this count sizes the offset arrays and bounds the bits
// in TypeKinds::kinds.
constexpr std::size_t kEventTypes = static_cast<std::size_t>(EventTriggerType::Scroll) + 1;

// The handler interface of `type` on `c`, asked whether it takes `type` and then called with
// `data` (when given); false when `c` has none. `offset` is where that interface lies in `c`
// (as learned for c's dynamic type), or kUnknown to find it with a cast.
constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;

template <class Handler>
Handler* HandlerAt(Component* c, std::ptrdiff_t offset) {
  // Only this path can give null. The offset path assumes the caller has already seen that the
  // type implements Handler.
  if (offset == kUnknown) return dynamic_cast<Handler*>(c);
  return reinterpret_cast<Handler*>(reinterpret_cast<char*>(c) + offset);
}

bool Call(Component* c, EventTriggerType type, PointerEventData* data, std::ptrdiff_t offset) {
  switch (type) {
// Without data only AcceptsEvent runs, so the same code serves as a question (Takes) and as a
// dispatch (Execute).
#define SIDEBRAWL_UI_CASE(kind, iface, method)                 \
  case EventTriggerType::kind:                                 \
    if (auto* h = HandlerAt<iface>(c, offset)) {               \
      if (!h->AcceptsEvent(type)) return false;                \
      if (data) h->method(*data);                              \
      return true;                                             \
    }                                                          \
    return false;
    SIDEBRAWL_UI_CASE(PointerEnter, IPointerEnterHandler, OnPointerEnter)
    SIDEBRAWL_UI_CASE(PointerExit, IPointerExitHandler, OnPointerExit)
    SIDEBRAWL_UI_CASE(PointerDown, IPointerDownHandler, OnPointerDown)
    SIDEBRAWL_UI_CASE(PointerUp, IPointerUpHandler, OnPointerUp)
    SIDEBRAWL_UI_CASE(PointerClick, IPointerClickHandler, OnPointerClick)
    SIDEBRAWL_UI_CASE(InitializePotentialDrag, IInitializePotentialDragHandler, OnInitializePotentialDrag)
    SIDEBRAWL_UI_CASE(BeginDrag, IBeginDragHandler, OnBeginDrag)
    SIDEBRAWL_UI_CASE(Drag, IDragHandler, OnDrag)
    SIDEBRAWL_UI_CASE(EndDrag, IEndDragHandler, OnEndDrag)
    SIDEBRAWL_UI_CASE(Scroll, IScrollHandler, OnScroll)
#undef SIDEBRAWL_UI_CASE
  }
  return false;
}

// Where each handler interface lies in `c` (kUnknown for those it does not implement). Every
// object of one dynamic type has the same layout, so these hold for all of that type.
std::array<std::ptrdiff_t, kEventTypes> Interfaces(Component* c) {
  std::array<std::ptrdiff_t, kEventTypes> offsets;
  offsets.fill(kUnknown);
  auto mark = [&offsets, c](const void* h, EventTriggerType type) {
    // Measured from the Component part, not from the start of the whole object, because HandlerAt
    // adds it to a Component pointer.
    if (h) offsets[static_cast<std::size_t>(type)] = static_cast<const char*>(h) - reinterpret_cast<const char*>(c);
  };
  mark(dynamic_cast<IPointerEnterHandler*>(c), EventTriggerType::PointerEnter);
  mark(dynamic_cast<IPointerExitHandler*>(c), EventTriggerType::PointerExit);
  mark(dynamic_cast<IPointerDownHandler*>(c), EventTriggerType::PointerDown);
  mark(dynamic_cast<IPointerUpHandler*>(c), EventTriggerType::PointerUp);
  mark(dynamic_cast<IPointerClickHandler*>(c), EventTriggerType::PointerClick);
  mark(dynamic_cast<IInitializePotentialDragHandler*>(c), EventTriggerType::InitializePotentialDrag);
  mark(dynamic_cast<IBeginDragHandler*>(c), EventTriggerType::BeginDrag);
  mark(dynamic_cast<IDragHandler*>(c), EventTriggerType::Drag);
  mark(dynamic_cast<IEndDragHandler*>(c), EventTriggerType::EndDrag);
  mark(dynamic_cast<IScrollHandler*>(c), EventTriggerType::Scroll);
  return offsets;
}

// Accepts null, so callers can pass on directly what a Ref gives back once its object is gone.
bool Usable(const GameObject* g) { return g && g->IsAlive() && !g->IsPendingDestroy() && g->activeInHierarchy(); }

}  // namespace

// Looks in the recent slot, then by binary search, and learns the type only when both fail. The
// result points into _kinds and holds only until another type is inserted; Deliver therefore reads
// the offset out of it before the handler runs.
const EventSystem::TypeKinds& EventSystem::KindsOf(const Component& c) {
  // The UI's objects are of a few dozen types: a sorted list of what each implements.
  const std::type_info* type = &typeid(c);
  // The last type met in each of a few slots, by its address: most asks find it there.
  std::size_t& recent = _recentKinds[(reinterpret_cast<std::uintptr_t>(type) >> 4) % _recentKinds.size()];
  // Slots start at 0 and may be out of date after an insert or shared by two types, so both the
  // range and the type are checked.
  if (recent < _kinds.size() && _kinds[recent].type == type) return _kinds[recent];
  // std::less orders unrelated pointers consistently, which the built-in < does not promise; the
  // search and the sorted insert rely on it.
  auto at = std::lower_bound(_kinds.begin(), _kinds.end(), type,
                             [](const TypeKinds& k, const std::type_info* t) { return std::less<>{}(k.type, t); });
  if (at != _kinds.end() && at->type == type) {
    recent = static_cast<std::size_t>(at - _kinds.begin());
    return *at;
  }
  // The header writes the array length as a plain 10, so a new event type stops the build here
  // until the two agree.
  static_assert(std::tuple_size_v<decltype(TypeKinds::offsets)> == kEventTypes);
  TypeKinds learned{type, 0, Interfaces(const_cast<Component*>(&c))};
  for (std::size_t t = 0; t < kEventTypes; ++t)
    if (learned.offsets[t] != kUnknown) learned.kinds |= 1u << t;
  // (An insert moves the entries behind it: the slots find them again by the search.)
  at = _kinds.insert(at, learned);
  recent = static_cast<std::size_t>(at - _kinds.begin());
  return *at;
}

bool EventSystem::Implements(const Component& c, EventTriggerType type) {
  EventSystem* system = current();
  if (!system) return true;  // nothing learned: the handler casts decide
  return system->KindsOf(c).kinds & (1u << static_cast<unsigned>(type));
}

bool EventSystem::Deliver(EventSystem* system, Component& c, EventTriggerType type, PointerEventData* data) {
  if (!system) return Call(&c, type, data, kUnknown);
  const TypeKinds& kinds = system->KindsOf(c);
  const auto t = static_cast<std::size_t>(type);
  // Must come before Call: the stored offset of an interface the type lacks is kUnknown, which
  // Call would take as a request for a cast.
  if (!(kinds.kinds & (1u << t))) return false;
  return Call(&c, type, data, kinds.offsets[t]);
}

// Asks with no data, so AcceptsEvent runs but no event is sent. The components are walked in
// place, not from a snapshot as in Execute, so AcceptsEvent must not add or remove any.
bool EventSystem::Takes(const GameObject& g, EventTriggerType type, bool gate) {
  if (gate && Gated(type) && !CanvasGroup::IsInteractable(g)) return false;
  EventSystem* system = current();
  for (auto& c : g.components())
    if (c->isActiveAndEnabled() && Deliver(system, *c, type, nullptr)) return true;
  return false;
}

// Leaves the interactable gate out, so a capture outlives its group being switched to not
// interactable and can still get its up or end-drag.
bool EventSystem::HasAny(const GameObject* g, std::initializer_list<EventTriggerType> types) {
  if (!Usable(g)) return false;
  for (EventTriggerType t : types)
    if (Takes(*g, t, false)) return true;
  return false;
}

EventSystem* EventSystem::current() {
  Engine* e = Engine::Current();
  return e ? e->GetModule<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Install(Engine& engine) {
  if (auto* es = engine.GetModule<EventSystem>()) return *es;
  return *engine.AddModule(std::make_unique<EventSystem>());
}

// An object that is inactive or held back by its group is stepped over, not a stop: the search
// goes on with its parent. A null start gives nullptr.
GameObject* EventSystem::GetEventHandler(GameObject* start, EventTriggerType type) {
  for (GameObject* g = start; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    if (Usable(g) && Takes(*g, type, true)) return g;
  return nullptr;
}

bool EventSystem::Execute(GameObject* target, EventTriggerType type, PointerEventData& data) {
  if (!Usable(target)) return false;
  // Asked again even though GetEventHandler did so, because captured targets come here directly
  // and their group may have changed since the press.
  if (Gated(type) && !CanvasGroup::IsInteractable(*target)) return false;
  EventSystem* system = current();
  // A handler may change anything a hover raycast reads.
  if (system) ++system->_stamp;
  // The components as they are now (a handler may add or remove some), in a list kept for its
  // room; a handler's own Execute takes the next one.
  std::vector<Ref<Component>> own;
  std::vector<Ref<Component>>* snapshot = &own;
  if (system) {
    // With one Execute inside another, the outer one holds list 0 and the inner one takes list 1.
    // The deque grows only when a new depth is reached.
    if (system->_snapshotsInUse == system->_snapshots.size()) system->_snapshots.emplace_back();
    snapshot = &system->_snapshots[system->_snapshotsInUse++];
  }
  for (auto& c : target->components()) snapshot->emplace_back(c.get());
  bool any = false;
  for (auto& ref : *snapshot) {
    Component* c = ref.Get();
    // An earlier handler in this loop may have destroyed or disabled this component.
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      // Deliver stands left of the ||; the other way round, the first taker would keep the
      // remaining components from being called. A handler that throws leaves any as it was.
      any = Deliver(system, *c, type, &data) || any;
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("Exception in a UI event handler of ") + target->name() + ": " + ex.what());
    } catch (...) {
      Debug::LogError("Exception in a UI event handler of " + target->name());
    }
  }
  // Clearing keeps the capacity for the next use. The loop catches what handlers throw, so the
  // list is handed back after a failed handler too.
  snapshot->clear();
  if (system) --system->_snapshotsInUse;
  return any;
}

GameObject* EventSystem::ExecuteHierarchy(GameObject* start, EventTriggerType type, PointerEventData& data) {
  GameObject* handler = GetEventHandler(start, type);
  if (handler) Execute(handler, type, data);
  return handler;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> out;
  Raycast(screenPoint, &out);
  return out;
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>* all) const {
  // The tree as it is now: placed for this screen, laid out where something changed.
  Canvas::UpdateCanvases();
  const std::vector<Canvas*>& roots = Canvas::RootCanvasesInDrawOrder();
  // Gives drawIndex across all roots while walking backwards. With roots of 5 and 3 graphics,
  // drawn starts at 8 and drops to 5 for the top root, whose last graphic gets 5 + 2 = 7; the
  // lower root then counts from 0.
  int drawn = 0;
  for (Canvas* root : roots) drawn += static_cast<int>(root->Graphics().size());
  for (auto r = roots.rbegin(); r != roots.rend(); ++r) {
    Canvas* root = *r;
    const std::vector<Graphic*>& graphics = root->Graphics();
    drawn -= static_cast<int>(graphics.size());
    const Camera* cam = root->eventCamera();
    const Canvas::PointerTest test = root->BeginPointerTest(screenPoint, cam);
    // Compares before it decrements, so the unsigned index runs from size - 1 down to 0 and an
    // empty list is skipped.
    for (std::size_t i = graphics.size(); i-- > 0;) {
      if (!root->RaycastGraphic(i, test)) continue;
      RaycastResult hit;
      hit.gameObject = &graphics[i]->gameObject();
      hit.graphic = graphics[i];
      hit.eventCamera = cam;
      hit.drawIndex = drawn + static_cast<int>(i);
      hit.screenPosition = screenPoint;
      if (!all) return hit;
      all->push_back(hit);
    }
  }
  // Without a list this is reached only when nothing was hit.
  return all && !all->empty() ? all->front() : RaycastResult{};
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() ? it->second.get() : nullptr;
}

// Reads what the last hover walk stored and casts no ray of its own.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = pointerData(pointerId);
  return d && d->pointerEnter.IsUsable();
}

PointerEventData& EventSystem::Data(int pointerId) {
  auto& slot = _pointers[pointerId];
  if (!slot) {
    slot = std::make_unique<PointerEventData>();
    slot->pointerId = pointerId;
  }
  return *slot;
}

void EventSystem::OnInput() {
  std::vector<PointerEvent> events = _input.BeginFrame();
  ++_stamp;  // the game ran since the last phase
  Canvas::UpdateCanvases();
  for (const PointerEvent& e : events) Process(e);
  // Lifted fingers were erased in Process, so only pointers still known are visited. One whose
  // stamp is still current reuses its raycast.
  for (auto& [id, d] : _pointers) {
    Validate(*d);
    UpdateHover(*d);
  }
}

void EventSystem::Process(const PointerEvent& e) {
  // Moves, ups and scrolls of a finger that is not down are dropped; only the mouse may appear
  // without a down.
  if (e.kind != PointerEvent::Kind::Down && !_pointers.count(e.pointerId) && e.pointerId != InputState::kMouse) return;
  PointerEventData& d = Data(e.pointerId);
  Validate(d);
  switch (e.kind) {
    case PointerEvent::Kind::Down:
      // A second down with no up between ends the old press first. It must precede MoveTo, which
      // would otherwise drag the old target to the new position.
      if (d.pressed) Release(d);
      MoveTo(d, e.position);
      Press(d);
      break;
    case PointerEvent::Kind::Move:
      MoveTo(d, e.position);
      break;
    case PointerEvent::Kind::Up:
      // Moves first, so the last stretch can still drag and the click test sees what lies under
      // the lift point.
      MoveTo(d, e.position);
      if (d.pressed) Release(d);
      if (e.pointerId != InputState::kMouse) {
        // Has to come before the erase, which destroys d.
        ExitAll(d);
        _pointers.erase(e.pointerId);
      }
      break;
    case PointerEvent::Kind::Scroll:
      d.scrollDelta = e.scrollDelta;
      UpdateHover(d);
      ExecuteHierarchy(d.pointerCurrentRaycast.gameObject.Get(), EventTriggerType::Scroll, d);
      d.scrollDelta = Vector2::zero();
      break;
  }
}

void EventSystem::MoveTo(PointerEventData& d, Vector2 position) {
  d.delta = position - d.position;
  d.position = position;
  // Hover goes first, so drag handlers read the raycast at the new position.
  UpdateHover(d);
  if (d.pressed) Drag(d);
}

void EventSystem::UpdateHover(PointerEventData& d) {
  // Bit for bit the same point, in this phase, with no handler run since: the same answer.
  const bool same = d.raycastStamp == _stamp && std::memcmp(&d.raycastPosition, &d.position, sizeof(Vector2)) == 0;
  if (!same) {
    d.pointerCurrentRaycast = Raycast(d.position, nullptr);
    d.raycastPosition = d.position;
    // Stored before the handlers below run: each exit or enter sent raises _stamp past it, so the
    // next call casts again.
    d.raycastStamp = _stamp;
  }
  GameObject* target = d.pointerCurrentRaycast.gameObject.Get();

  HoverLists nested;
  const bool outer = !_hoverListsInUse;
  HoverLists& lists = outer ? _hoverLists : nested;
  _hoverListsInUse = true;
  std::vector<GameObject*>& chain = lists.chain;
  std::vector<GameObject*>& stillHovered = lists.stillHovered;
  std::vector<Ref<GameObject>>& old = lists.old;
  chain.clear();
  stillHovered.clear();
  old.clear();
  // Deepest first. Going from D to C, both children of B under A, the chain is C, B, A and the old
  // list D, B, A: D gets its exit, B and A stay hovered without events, and C gets its enter.
  for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) chain.push_back(&t->gameObject());

  old.swap(d.hovered);  // the pointer's list takes the kept room back
  for (auto& h : old) {
    GameObject* g = h.Get();
    if (!Usable(g)) continue;
    if (std::find(chain.begin(), chain.end(), g) != chain.end())
      stillHovered.push_back(g);
    else
      Execute(g, EventTriggerType::PointerExit, d);
  }
  // Exit handlers ran with d.hovered empty and the former pointerEnter; enter handlers see the new
  // values of both.
  d.pointerEnter = target;
  for (GameObject* g : chain) d.hovered.emplace_back(g);
  for (GameObject* g : chain)
    if (std::find(stillHovered.begin(), stillHovered.end(), g) == stillHovered.end())
      Execute(g, EventTriggerType::PointerEnter, d);
  old.clear();
  if (outer) _hoverListsInUse = false;
}

void EventSystem::ExitAll(PointerEventData& d) {
  // Taken out first, so exit handlers already see a pointer that hovers nothing.
  std::vector<Ref<GameObject>> old = std::move(d.hovered);
  d.hovered.clear();
  d.pointerEnter.Reset();
  for (auto& h : old)
    if (GameObject* g = h.Get(); Usable(g)) Execute(g, EventTriggerType::PointerExit, d);
}

void EventSystem::Validate(PointerEventData& d) {
  using T = EventTriggerType;
  // A click handler alone is enough to keep the press, because Press falls back to the click
  // target when nothing takes the down.
  if (d.pointerPress && !HasAny(d.pointerPress.Get(), {T::PointerDown, T::PointerUp, T::PointerClick}))
    d.pointerPress.Reset();
  if (d.pointerClick && !HasAny(d.pointerClick.Get(), {T::PointerClick})) {
    d.pointerClick.Reset();
    d.eligibleForClick = false;
  }
  if (d.pointerDrag && !HasAny(d.pointerDrag.Get(), {T::BeginDrag, T::Drag, T::EndDrag})) {
    d.pointerDrag.Reset();
    // Keeps Release from sending EndDrag for a target that was dropped.
    d.dragging = false;
  }
}

void EventSystem::Press(PointerEventData& d) {
  d.pressed = true;
  d.eligibleForClick = true;
  d.dragging = false;
  // Set anew for each press, before InitializePotentialDrag gives the drag target its chance to
  // clear it.
  d.useDragThreshold = true;
  // MoveTo has just set delta to the jump to this point, which is not part of the press.
  d.delta = Vector2::zero();
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
  d.rawPointerPress = hit;
  // Found before PointerDown is sent, so changes made by down handlers do not alter which object
  // was aimed at.
  d.pointerClick = GetEventHandler(hit, EventTriggerType::PointerClick);
  GameObject* press = ExecuteHierarchy(hit, EventTriggerType::PointerDown, d);
  d.pointerPress = press ? press : d.pointerClick.Get();
  Validate(d);
  d.pointerDrag = GetEventHandler(hit, EventTriggerType::Drag);
  if (d.pointerDrag) Execute(d.pointerDrag.Get(), EventTriggerType::InitializePotentialDrag, d);
}

void EventSystem::Release(PointerEventData& d) {
  Validate(d);
  if (GameObject* p = d.pointerPress.Get()) Execute(p, EventTriggerType::PointerUp, d);
  Validate(d);
  GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
  // Pressing one child and releasing over its sibling still clicks a shared parent when neither
  // child takes clicks, since both searches end at that parent.
  GameObject* clickNow = GetEventHandler(over, EventTriggerType::PointerClick);
  if (d.eligibleForClick && d.pointerClick && d.pointerClick.Get() == clickNow)
    Execute(clickNow, EventTriggerType::PointerClick, d);
  // The click handler may have removed the drag target; this then clears dragging as well.
  Validate(d);
  if (d.dragging && d.pointerDrag) Execute(d.pointerDrag.Get(), EventTriggerType::EndDrag, d);
  // Cleared last, so the up, click and end-drag handlers can still read the press they belong to.
  d.pressed = false;
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress.Reset();
  d.rawPointerPress.Reset();
  d.pointerClick.Reset();
  d.pointerDrag.Reset();
}

void EventSystem::Drag(PointerEventData& d) {
  Validate(d);
  GameObject* target = d.pointerDrag.Get();
  if (!target) return;
  if (!d.dragging) {
    // Checked before dragging is set. Otherwise Execute would hold BeginDrag back while the drag
    // counted as started, and Release would send an EndDrag without a begin.
    if (!CanvasGroup::IsInteractable(*target)) return;
    Vector2 moved = d.position - d.pressPosition;
    float threshold = d.useDragThreshold ? static_cast<float>(_dragThreshold) : 0.0f;
    // Compares squares, which saves a root. At threshold 10, a move of (6, 8) gives 100 and starts
    // the drag, while (6, 7) gives 85 and waits. A threshold of 0 still needs some movement.
    if (moved == Vector2::zero() || moved.SqrMagnitude() < threshold * threshold) return;
    d.dragging = true;
    Execute(target, EventTriggerType::BeginDrag, d);
    if (d.pointerPress.Get() != target) {
      if (GameObject* p = d.pointerPress.Get()) Execute(p, EventTriggerType::PointerUp, d);
      d.pointerPress.Reset();
    }
    // When one object takes both drag and click, the click stays possible after a drag.
    if (d.pointerClick.Get() != target) {
      d.pointerClick.Reset();
      d.eligibleForClick = false;
    }
    // The handlers just run may have cost the target its place.
    Validate(d);
    if (!d.pointerDrag) return;
  }
  // The move that starts the drag also sends a Drag, whose delta is only that last step and not
  // the distance from pressPosition.
  if (d.delta != Vector2::zero()) Execute(d.pointerDrag.Get(), EventTriggerType::Drag, d);
}

}  // namespace engine
