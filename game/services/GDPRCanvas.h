#pragma once
// Marks the consent canvas objects; the game flow finds and destroys them once the consent
// step is behind it.

#include "engine/scene/Component.h"

namespace game {

class GDPRCanvas : public engine::Component {
 public:
  GDPRCanvas() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
};

}  // namespace game
