#pragma once
// The hub's preview of the hero. Least form: bound by the hub scene's installer.

#include "engine/scene/Component.h"

namespace game {

class PlayerPreviewController : public engine::Component {
 public:
  PlayerPreviewController() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
};

}  // namespace game
