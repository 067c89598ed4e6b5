#pragma once
// A pressable widget: onClick is raised on a click (down and up on it, see
// EventSystem.h) while it is active and interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& data) override {
    if (IsActive() && IsInteractable()) onClick.Raise();
  }
};

}  // namespace engine
