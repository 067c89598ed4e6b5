/*
 * Releases exited states through a single posted task, however many have piled up by then.
 */
#include "game/shell/GameStateMachine.h"

#include "engine/core/Engine.h"

namespace game {

void GameStateMachine::ReleaseRetired() {
  if (_retired.empty() || _releasePosted) return;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    _retired.clear();
    return;
  }
  _releasePosted = true;
  std::weak_ptr<bool> alive = _alive;
  engine->Post([this, alive] {
    if (alive.expired()) return;
    _releasePosted = false;
    // Swapped into a local first, so state destructors run while _retired is already empty.
    std::vector<std::shared_ptr<AbstractGameState>> released;
    released.swap(_retired);
  });
}

}  // namespace game
