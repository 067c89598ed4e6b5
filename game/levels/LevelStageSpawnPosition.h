#pragma once
// Marker of a level scene: where the level's first stage starts (its world position only).

#include "engine/scene/Component.h"

namespace game {

class LevelStageSpawnPosition : public engine::Component {
 public:
  LevelStageSpawnPosition() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
};

}  // namespace game
