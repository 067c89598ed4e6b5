#pragma once
// The random source game code draws from when it is not handed one.
// For now a process-wide source with the default seed; it will follow the engine's
// current source once the engine provides one.

#include "engine/math/Random.h"

namespace game {

engine::RandomSource& GameRandom();

}  // namespace game
