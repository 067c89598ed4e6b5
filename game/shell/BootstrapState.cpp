/*
 * Passes control straight on to ServicesInitializeState, doing no work of its own.
 */
#include "game/shell/BootstrapState.h"

#include "game/shell/GameStateMachine.h"
#include "game/shell/ServicesInitializeState.h"

namespace game {

void BootstrapState::Enter() { stateMachine.Enter<ServicesInitializeState>(); }

}  // namespace game
