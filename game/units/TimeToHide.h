#pragma once
// Each time its object is activated, deactivates it again `lifetime` seconds (scaled time)
// later.

#include "engine/scene/Component.h"

namespace game {

class TimeToHide : public engine::Component {
 public:
  TimeToHide() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  float lifetime = 1;

  void OnEnable() override;
};

}  // namespace game
