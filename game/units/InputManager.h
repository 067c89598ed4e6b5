#pragma once
// The scene's input manager: owns the action states and the input strategy, runs the
// per-frame input step and carries the static input events the hero listens to.
//
// - When its object is created (Awake): inputType becomes TOUCHSCREEN whatever was set;
//   the states are made with holdDelay; the strategy is TouchScreenInput (KeyboardInput
//   over keyBoardControls for KEYBOARD); then inputManagerInited is raised, on which the
//   on-screen buttons fetch the states.
// - Every frame (Update): the strategy acts on the states; then every action in RELEASE
//   becomes None (raising the events again), walking the actions there were when the walk
//   began, in the states' order, so a listener that makes a new action does not disturb it; with
//   KEYBOARD only, the direction (GetAxisValue "Left"/"Right", "Down"/"Up") goes out
//   through DirectionEvent.
// - Static events (they outlive any one manager; listeners remove themselves):
//   onInputEvent(action, state) on every change of an action's state, raised before the
//   state is stored; onDirectionInputEvent(direction) from the joystick (every frame while
//   held, zero when it stops); inputManagerInited.
// - GetAxisValue(states, negative, positive): -1 when the negative action is not None,
//   else 1 when the positive one is not None, else 0; both actions are made when missing.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "game/foundation/utility/Singletone.h"
#include "game/core/BUTTONSTATE.h"
#include "game/units/IInputStrategy.h"
#include "game/units/INPUTTYPE.h"
#include "game/units/InputControl.h"
#include "game/units/InputStates.h"

namespace game {

class InputManager : public Singletone<InputManager> {
 public:
  static inline const std::string JUMP = "Jump";
  static inline const std::string DEFEND = "Defend";

  static inline engine::Event<const std::string&, BUTTONSTATE> onInputEvent;
  static inline engine::Event<engine::Vector2> onDirectionInputEvent;
  static inline engine::Event<> inputManagerInited;

  InputManager() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  INPUTTYPE inputType = INPUTTYPE::TOUCHSCREEN;
  std::vector<InputControl> keyBoardControls;
  // Seconds of game time a press lasts before it counts as a hold (a tunable starting
  // value; set before the object wakes).
  float holdDelay = 0.2f;

  // Null until the manager has woken.
  InputStates* States() const { return _states.get(); }
  IInputStrategy* CurrentInput() const { return _currentInput.get(); }

  static void OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE state);
  static void DirectionEvent(engine::Vector2 direction);
  static float GetAxisValue(InputStates& states, const std::string& negativeName, const std::string& positiveName);

  void Awake() override;
  void Update() override;

 private:
  std::unique_ptr<IInputStrategy> _currentInput;
  std::unique_ptr<InputStates> _states;
};

}  // namespace game
