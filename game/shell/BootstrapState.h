#pragma once
// The first state: leaves at once for the services start-up.

#include "game/shell/AbstractGameState.h"
#include "game/shell/IState.h"

namespace game {

class BootstrapState : public AbstractGameState, public IState {
 public:
  static constexpr const char* StateName = "BootstrapState";
  using AbstractGameState::AbstractGameState;

  void Enter() override;
  void Exit() override {}
};

}  // namespace game
