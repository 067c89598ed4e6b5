#pragma once
// The demo level: its scene, how far the hero's spawn moves from the scene's spawn marker
// toward negative x, and the x of its two border walls (x: the start wall, y: the far wall).

#include "engine/json/FieldTable.h"
#include "engine/math/Vector2.h"
#include "game/foundation/config/SceneSelector.h"

namespace game {

struct DemoLevelSettings {
  SceneSelector level;
  float playerSpawnPosition = 0;
  engine::Vector2 levelRange;

  static const engine::FieldTable<DemoLevelSettings>& JsonFields();
};

}  // namespace game
