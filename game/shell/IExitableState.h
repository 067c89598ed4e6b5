#pragma once
// A game state that can be left. Exit removes exactly the handlers that the state's entry
// added.

namespace game {

class IExitableState {
 public:
  virtual ~IExitableState() = default;
  virtual void Exit() = 0;
};

}  // namespace game
