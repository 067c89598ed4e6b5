/*
 * Hands callers one engine::RandomSource, so draws made anywhere advance the same shared sequence.
 */
#include "game/foundation/GameRandom.h"

namespace game {

engine::RandomSource& GameRandom() {
  static engine::RandomSource source;
  return source;
}

}  // namespace game
