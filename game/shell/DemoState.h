#pragma once
// What the demo keeps once it is built: the hero and the scene's camera follower.

#include "engine/core/Object.h"
#include "game/units/CameraFollow.h"
#include "game/assembly/PlayerController.h"

namespace game {

struct DemoState {
  engine::Ref<PlayerController> player;
  engine::Ref<CameraFollow> camera;
};

}  // namespace game
