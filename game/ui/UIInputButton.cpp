/*
 * Turns pointer events into presses and releases of a named action in the input manager's states.
 * _held ties the methods together: OnPointerDown sets it, Update repeats the press while it is
 * set, and both pointer up and disabling end in ReleaseHeld, the one place that clears it.
 */
#include "game/ui/UIInputButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/PointerEventData.h"
#include "game/units/InputManager.h"

namespace game {

InputStates* UIInputButton::States() const {
  InputManager* manager = _manager.Get();
  return manager ? manager->States() : nullptr;
}

void UIInputButton::OnEnable() {
  MakePressedShade();
  _manager = InputManager::Instance();
  // The handler holds a Ref and checks it, so a button that is already gone is skipped.
  engine::Ref<UIInputButton> self(this);
  _initedToken = InputManager::inputManagerInited.Add(
      [self] {
        if (UIInputButton* button = self.Get()) button->_manager = InputManager::Instance();
      },
      GetAliveFlag());
}

void UIInputButton::OnDisable() {
  InputManager::inputManagerInited.Remove(_initedToken);
  _initedToken = 0;
  ReleaseHeld();
}

void UIInputButton::Update() {
  if (!_held) return;
  if (InputStates* states = States()) states->Press(action);
}

void UIInputButton::OnPointerDown(engine::PointerEventData& data) {
  if (_held) return;
  _held = true;
  _pointerId = data.pointerId;
  ShowPressed(true);
  if (InputStates* states = States()) states->Press(action);
}

void UIInputButton::OnPointerUp(engine::PointerEventData& data) {
  if (_held && data.Addresses(_pointerId)) ReleaseHeld();
}

void UIInputButton::ShowPressed(bool pressed) {
  if (engine::GameObject* shade = _pressedShade.Get()) shade->SetActive(pressed);
}

void UIInputButton::MakePressedShade() {
  // OnEnable runs this at every activation; the check keeps it to one shade per button.
  if (_pressedShade.Get()) return;
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::RectTransform* rt = engine::RectTransform::Create("PressedShade", rect, false);
  rt->StretchToParent();
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  // The button's own shape, darkened: a round button gets a round shade.
  if (auto* own = gameObject().GetComponent<engine::Image>()) image->sprite = own->sprite;
  image->color = engine::Color(0, 0, 0, PressedShadeAlpha);
  // The shade must not catch the pointers meant for the button under it.
  image->raycastTarget = false;
  _pressedShade = &rt->gameObject();
}

void UIInputButton::ReleaseHeld() {
  if (!_held) return;
  // Cleared even when there is no manager, so the next pointer down can start a new hold.
  _held = false;
  ShowPressed(false);
  if (InputStates* states = States()) states->Release(action);
}

}  // namespace game
