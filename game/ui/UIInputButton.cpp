#include "game/ui/UIInputButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/units/InputManager.h"

namespace game {

InputStates* UIInputButton::States() const {
  InputManager* manager = _manager.Get();
  return manager ? manager->States() : nullptr;
}

void UIInputButton::OnEnable() {
  _manager = InputManager::Instance();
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
  engine::Image* image = gameObject().GetComponent<engine::Image>();
  if (!image) return;
  if (pressed) {
    _restColor = image->color;
    image->color = engine::Color(_restColor.r * PressedShade, _restColor.g * PressedShade, _restColor.b * PressedShade,
                                 _restColor.a);
  } else {
    image->color = _restColor;
  }
}

void UIInputButton::ReleaseHeld() {
  if (!_held) return;
  _held = false;
  ShowPressed(false);
  if (InputStates* states = States()) states->Release(action);
}

}  // namespace game
