#pragma once
// One generated level: the scene it is played in, whether it is a boss level, how far its
// start and the hero's spawn move toward negative x from the scene's markers, and copies of
// its layout's stages with every enemy container's preset filled in.

#include <vector>

#include "game/foundation/config/SceneSelector.h"
#include "game/levels/LevelScheme.h"

namespace game {

struct Level {
  SceneSelector Scene;
  bool BossLevel = false;
  float LeftBorder = 0;
  std::vector<Stage> Stages;
};

}  // namespace game
