#pragma once
// The root record of level generation. Least form: until level schemes, unit databases and
// enemy conditions are built, every level is played in one scene.

#include "game/foundation/SceneSelector.h"

namespace game {

struct LevelsGeneratorConfig {
  SceneSelector levelScene{"Arena"};
};

}  // namespace game
