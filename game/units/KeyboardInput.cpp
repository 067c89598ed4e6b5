/*
 * Turns polled key states into Press and Release calls on the action states.
 */
#include "game/units/KeyboardInput.h"

#include "engine/ui/Input.h"
#include "game/units/InputStates.h"

namespace game {

void KeyboardInput::ManipulateInputs(InputStates& states) {
  for (const InputControl& control : _controls) {
    // Press is repeated while the key is held, since only another Press can turn PRESS into HOLD.
    if (engine::Input::GetKeyDown(control.key) || engine::Input::GetKey(control.key))
      states.Press(control.Action);
    else if (engine::Input::GetKeyUp(control.key))
      states.Release(control.Action);
  }
}

}  // namespace game
