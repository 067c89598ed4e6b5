#pragma once
// Destroys its object `lifetime` seconds (scaled time) after the object starts: leftovers
// such as a broken crate's splinters, which have nothing more to do once their burst is over.

#include "engine/scene/Component.h"

namespace game {

class TimedDestroy : public engine::Component {
 public:
  TimedDestroy() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  float lifetime = 1;

  void Start() override;
};

}  // namespace game
