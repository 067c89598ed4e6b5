/*
 * Looks up the current engine on each call, and builds the fallback once, when first needed.
 */
#include "game/foundation/utility/GameRandom.h"

#include "engine/core/Engine.h"

namespace game {

engine::RandomSource& GameRandom() {
  if (engine::Engine* e = engine::Engine::Current()) return e->Random();
  static engine::RandomSource fallback;
  return fallback;
}

}  // namespace game
