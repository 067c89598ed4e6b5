#pragma once
// A control that gives a short "pop" of feedback when pressed (bound to a button's click).

#include "engine/scene/Component.h"
#include "game/foundation/vibration/Vibrate.h"

namespace game {

class VibrateButton : public engine::Component {
 public:
  VibrateButton() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  void Play() { Vibrate::Play(VibrateType::Pop); }
};

}  // namespace game
