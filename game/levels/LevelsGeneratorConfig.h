#pragma once
// The root record of level generation. Least form: until level schemes, unit databases and
// enemy conditions are built, every level is played in one scene against the enemies named
// here (unit presets of content/units/presets).

#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "game/foundation/config/SceneSelector.h"

namespace game {

struct LevelsGeneratorConfig {
  SceneSelector levelScene{"Arena"};
  std::vector<std::string> enemies{"melee_enemy"};

  static const engine::FieldTable<LevelsGeneratorConfig>& JsonFields();
};

}  // namespace game
