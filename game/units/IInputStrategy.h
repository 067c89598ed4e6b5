#pragma once
// How an input source acts on the action states once per frame (the input manager's frame
// step calls it first). Kinds: TouchScreenInput and KeyboardInput.

namespace game {

class InputStates;

class IInputStrategy {
 public:
  virtual ~IInputStrategy() = default;
  virtual void ManipulateInputs(InputStates& states) = 0;
};

}  // namespace game
