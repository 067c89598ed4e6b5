/*
 * Turns pointer events and the interactable flag into a tint on the target graphic. Handlers edit
 * two sets of pointer ids, one for presses and one for hovers, then call ApplyState. The selection
 * state itself is not stored: ApplyState derives it afresh from the sets, the flag and the canvas
 * groups.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Selectable::setInteractable(bool value) {
  _interactable = value;
  ApplyState();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::IsInteractable(gameObject()); }

// A pointer counts only if its id is in both sets, so moving a held pointer off the widget ends
// the pressed look and moving it back restores it.
bool Selectable::IsPressed() const {
  for (int id : _pressing)
    if (_hovering.count(id)) return true;
  return false;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (IsHighlighted()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyState() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (transition == Transition::None) {
    g->tint = Color::white();
    return;
  }
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  g->tint = c * colors.colorMultiplier;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
  _pressing.clear();
  _hovering.clear();
  ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
  // Only the press is gated. Hovers and releases are recorded even while not interactable, so the
  // state is right once interaction returns.
  if (!IsInteractable()) return;
  _pressing.insert(data.pointerId);
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.pointerId == PointerEventData::kAnyPointer)
    _pressing.clear();
  else
    _pressing.erase(data.pointerId);
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData& data) {
  _hovering.insert(data.pointerId);
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData& data) {
  if (data.pointerId == PointerEventData::kAnyPointer)
    _hovering.clear();
  else
    _hovering.erase(data.pointerId);
  ApplyState();
}

}  // namespace engine
