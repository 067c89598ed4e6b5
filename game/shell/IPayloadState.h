#pragma once
// A game state entered with a payload (the states of one level get its GameFactory).

#include "game/shell/IExitableState.h"

namespace game {

template <class TPayload>
class IPayloadState : public IExitableState {
 public:
  virtual void Enter(TPayload argument) = 0;
};

}  // namespace game
