/*
 * Both Initialize and Launch put the shared state machine into BootstrapState.
 */
#include "game/shell/Game.h"

#include "game/shell/BootstrapState.h"

namespace game {

void Game::Initialize() { _stateMachine->Enter<BootstrapState>(); }

void Game::Launch() { _stateMachine->Enter<BootstrapState>(); }

}  // namespace game
