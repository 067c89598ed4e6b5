#pragma once
// The manager of popup messages, made at start-up under the global installer's object.
// Least form: bound only.

#include "engine/scene/Component.h"

namespace game {

class PopupManager : public engine::Component {
 public:
  PopupManager() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
};

}  // namespace game
