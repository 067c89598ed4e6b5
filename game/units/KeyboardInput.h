#pragma once
// The keyboard input strategy: for each binding in list order, Press its action when its
// key went down this frame or is held; otherwise Release it when the key went up this
// frame. The game does not select it (keys press the on-screen buttons instead); it is
// kept for a build that reads keys directly.

#include <vector>

#include "game/units/IInputStrategy.h"
#include "game/units/InputControl.h"

namespace game {

class KeyboardInput : public IInputStrategy {
 public:
  explicit KeyboardInput(std::vector<InputControl> controls) : _controls(std::move(controls)) {}
  void ManipulateInputs(InputStates& states) override;
  const std::vector<InputControl>& Controls() const { return _controls; }

 private:
  std::vector<InputControl> _controls;
};

}  // namespace game
