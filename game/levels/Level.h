#pragma once
// One generated level: the scene it is played in, whether it is a boss level, and how far
// its start and the hero's spawn move toward negative x from the scene's markers.
// Least form: the stages join here with level generation.

#include "game/foundation/SceneSelector.h"

namespace game {

struct Level {
  SceneSelector Scene;
  bool BossLevel = false;
  float LeftBorder = 0;
};

}  // namespace game
