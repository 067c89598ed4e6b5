#pragma once
// The hub's screen manager. Least form: bound by the hub scene's installer.

#include "engine/scene/Component.h"

namespace game {

class ScreenManager : public engine::Component {
 public:
  ScreenManager() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
};

}  // namespace game
