#pragma once
// A list of (event type, callback) entries run when the object receives that event.
//
// Rules:
// - Entries of the event's type run in list order, on a copy of the list (an entry
//   added or removed by a callback takes effect from the next event).
// - The trigger takes part only in event types it has an entry for, so a trigger that
//   listens for pointer-down does not swallow drags meant for a scroll view above it.

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;
  struct Entry {
    EventTriggerType eventID;
    Callback callback;
  };

  EventTrigger() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::vector<Entry> triggers;

  void AddListener(EventTriggerType type, Callback callback) { triggers.push_back({type, std::move(callback)}); }
  // Removes the first entry of this type; false when there is none.
  bool RemoveFirst(EventTriggerType type);

  bool AcceptsEvent(EventTriggerType type) const override;

  void OnPointerEnter(PointerEventData& d) override { Run(EventTriggerType::PointerEnter, d); }
  void OnPointerExit(PointerEventData& d) override { Run(EventTriggerType::PointerExit, d); }
  void OnPointerDown(PointerEventData& d) override { Run(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Run(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Run(EventTriggerType::PointerClick, d); }
  void OnInitializePotentialDrag(PointerEventData& d) override { Run(EventTriggerType::InitializePotentialDrag, d); }
  void OnBeginDrag(PointerEventData& d) override { Run(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Run(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Run(EventTriggerType::EndDrag, d); }
  void OnScroll(PointerEventData& d) override { Run(EventTriggerType::Scroll, d); }

 private:
  void Run(EventTriggerType type, PointerEventData& data);
};

}  // namespace engine
