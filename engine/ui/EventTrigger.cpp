/*
 * Finds entries by a linear search on eventID; the same match decides whether the trigger takes
 * part in an event type and which callbacks run for it.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace engine {

bool EventTrigger::RemoveFirst(EventTriggerType type) {
  auto it = std::find_if(triggers.begin(), triggers.end(), [type](const Entry& e) { return e.eventID == type; });
  if (it == triggers.end()) return false;
  triggers.erase(it);
  return true;
}

bool EventTrigger::AcceptsEvent(EventTriggerType type) const {
  return std::any_of(triggers.begin(), triggers.end(), [type](const Entry& e) { return e.eventID == type; });
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& data) {
  std::vector<Entry> copy = triggers;
  // Calling an empty std::function throws, so such an entry is skipped here, though AcceptsEvent
  // still counts it.
  for (Entry& e : copy)
    if (e.eventID == type && e.callback) e.callback(data);
}

}  // namespace engine
