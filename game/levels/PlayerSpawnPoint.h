#pragma once
// Marker of a level scene: where the hero is spawned (its world position only).

#include "engine/scene/Component.h"

namespace game {

class PlayerSpawnPoint : public engine::Component {
 public:
  PlayerSpawnPoint() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
};

}  // namespace game
