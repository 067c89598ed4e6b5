/*
 * Every change goes through SetState, so repeated calls that leave the state alone raise no
 * events. _pressTime is set only on entering PRESS, so repeated Press calls do not restart the
 * hold timer.
 */
#include "game/units/InputActionState.h"

#include "engine/core/Time.h"
#include "game/units/InputManager.h"

namespace game {

void InputActionState::Press(float holdDelay) {
  const double now = engine::Time::timeAsDouble();
  switch (_state) {
    case BUTTONSTATE::PRESS:
      // With holdDelay 0.2 and a press at 10.0, a call at 10.1 stays in PRESS and one at 10.3
      // gives HOLD.
      if (now > _pressTime + static_cast<double>(holdDelay)) SetState(BUTTONSTATE::HOLD);
      break;
    case BUTTONSTATE::HOLD:
      break;
    case BUTTONSTATE::None:
    case BUTTONSTATE::RELEASE:
      SetState(BUTTONSTATE::PRESS);
      _pressTime = now;
      break;
  }
}

void InputActionState::Release() {
  SetState(_state == BUTTONSTATE::HOLD ? BUTTONSTATE::None : BUTTONSTATE::RELEASE);
  _pressTime = 0;
}

void InputActionState::SetState(BUTTONSTATE state) {
  if (state == _state) return;
  InputManager::OnTouchScreenInputEvent(_action, state);
  _state = state;
  setState.Raise(state);
}

}  // namespace game
