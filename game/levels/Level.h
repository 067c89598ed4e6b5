#pragma once
// One generated level: the scene it is played in, whether it is a boss level, and how far
// its start and the hero's spawn move toward negative x from the scene's markers.
// Least form: until stages are generated, the level holds the unit presets of the enemies
// placed ahead of the hero when it starts (none: an empty level).

#include <string>
#include <vector>

#include "game/foundation/config/SceneSelector.h"

namespace game {

struct Level {
  SceneSelector Scene;
  bool BossLevel = false;
  float LeftBorder = 0;
  std::vector<std::string> Enemies;
};

}  // namespace game
