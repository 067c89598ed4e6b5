/*
 * Waits out a reaction; each check rereads the pointer, so clearing it ends the wait.
 */
#include "game/skills/states/ReactionState.h"

namespace game {

engine::Routine ReactionState::Run(ReactionState* state) {
  co_await engine::While([state] { return state->_reaction && state->_reaction->Status() == SkillStatus::Running; });
}

}  // namespace game
