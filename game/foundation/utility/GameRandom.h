#pragma once
// The random source game code draws from when it is not handed one: the current engine's
// seeded source, so every gameplay draw is part of a repeatable run. With no engine
// (a bare unit test) a process-wide source with the default seed stands in.

#include "engine/math/Random.h"

namespace game {

engine::RandomSource& GameRandom();

}  // namespace game
