#pragma once
// The press / hold / release state machine of one named input action.
//
// - Press(holdDelay): in PRESS, becomes HOLD once the game time is strictly greater than
//   pressTime + holdDelay (a press held for exactly holdDelay stays PRESS); in HOLD,
//   nothing; in None or RELEASE, becomes PRESS and pressTime = now.
// - Release(): None after a HOLD, RELEASE otherwise (also for an action never pressed);
//   then pressTime = 0. The input manager's next frame step turns RELEASE into None.
// - Reset(): None.
// - SetState(state), the one way the state changes: nothing when unchanged; otherwise
//   InputManager::onInputEvent(action, state) is raised first (its listeners still read
//   the old state), then the state is stored, then setState(state) is raised.
// The hold timer runs on scaled game time, so slow motion lengthens it in real time. It is
// read in double precision so frame times that add up to exactly holdDelay never tip over.

#include <string>

#include "engine/core/Event.h"
#include "game/core/BUTTONSTATE.h"

namespace game {

class InputActionState {
 public:
  explicit InputActionState(std::string action) : _action(std::move(action)) {}
  InputActionState(const InputActionState&) = delete;
  InputActionState& operator=(const InputActionState&) = delete;

  engine::Event<BUTTONSTATE> setState;

  void Press(float holdDelay);
  void Release();
  void Reset() { SetState(BUTTONSTATE::None); }
  void SetState(BUTTONSTATE state);

  BUTTONSTATE State() const { return _state; }
  const std::string& Action() const { return _action; }
  // Game time of the last change to PRESS; 0 after a release.
  double PressTime() const { return _pressTime; }

 private:
  std::string _action;
  BUTTONSTATE _state = BUTTONSTATE::None;
  double _pressTime = 0;
};

}  // namespace game
