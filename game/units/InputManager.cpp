#include "game/units/InputManager.h"

#include "game/units/KeyboardInput.h"
#include "game/units/TouchScreenInput.h"

namespace game {

void InputManager::OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE state) {
  if (!onInputEvent.Empty()) onInputEvent.Raise(action, state);
}

void InputManager::DirectionEvent(engine::Vector2 direction) {
  if (!onDirectionInputEvent.Empty()) onDirectionInputEvent.Raise(direction);
}

float InputManager::GetAxisValue(InputStates& states, const std::string& negativeName,
                                 const std::string& positiveName) {
  const BUTTONSTATE negative = states.GetActionState(negativeName).State();
  const BUTTONSTATE positive = states.GetActionState(positiveName).State();
  if (negative != BUTTONSTATE::None) return -1;
  if (positive != BUTTONSTATE::None) return 1;
  return 0;
}

void InputManager::Awake() {
  // The desktop game maps its keys onto the on-screen buttons, so touch is the only form.
  inputType = INPUTTYPE::TOUCHSCREEN;
  _states = std::make_unique<InputStates>(holdDelay);
  if (inputType == INPUTTYPE::TOUCHSCREEN)
    _currentInput = std::make_unique<TouchScreenInput>();
  else
    _currentInput = std::make_unique<KeyboardInput>(keyBoardControls);
  inputManagerInited.Raise();
}

void InputManager::Update() {
  if (!_states) return;
  if (_currentInput) _currentInput->ManipulateInputs(*_states);
  // The actions there are now, in order; one a listener makes meanwhile is appended past them
  // and waits for the next frame. Read by index: the list may grow (and move) during the walk.
  const std::vector<std::unique_ptr<InputActionState>>& inputs = _states->Inputs();
  for (std::size_t i = 0, count = inputs.size(); i < count; ++i) {
    InputActionState& state = *inputs[i];
    if (state.State() == BUTTONSTATE::RELEASE) state.Reset();
  }
  if (inputType == INPUTTYPE::KEYBOARD)
    DirectionEvent(engine::Vector2(GetAxisValue(*_states, "Left", "Right"), GetAxisValue(*_states, "Down", "Up")));
}

}  // namespace game
