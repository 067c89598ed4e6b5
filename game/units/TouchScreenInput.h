#pragma once
// The touch input strategy: nothing to do per frame, since the on-screen buttons
// (UIInputButton) press and release the action states themselves.

#include "game/units/IInputStrategy.h"

namespace game {

class TouchScreenInput : public IInputStrategy {
 public:
  void ManipulateInputs(InputStates&) override {}
};

}  // namespace game
