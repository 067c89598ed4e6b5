#pragma once
// A game state entered without a payload.

#include "game/shell/IExitableState.h"

namespace game {

class IState : public IExitableState {
 public:
  virtual void Enter() = 0;
};

}  // namespace game
