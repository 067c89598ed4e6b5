#pragma once
// The game's entry point: a single instance of the entry-point container. The container's
// start (InitializeAll) calls Initialize, which enters BootstrapState; the flow runs from
// there on callbacks.

#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "game/shell/GameStateMachine.h"

namespace game {

class Game : public engine::IInitializable, public engine::IDisposable {
 public:
  explicit Game(GameStateMachine& stateMachine) : _stateMachine(&stateMachine) {}

  GameStateMachine& StateMachine() const { return *_stateMachine; }

  void Initialize() override;
  // Starts the flow again from BootstrapState (nothing in the game calls it).
  void Launch();
  void Dispose() override {}

 private:
  GameStateMachine* _stateMachine;
};

}  // namespace game
