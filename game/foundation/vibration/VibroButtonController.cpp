/*
 * Flips the saved vibration setting on a click, then redraws the joint images from the stored
 * value, so the picture follows what was saved.
 */
#include "game/foundation/vibration/VibroButtonController.h"

#include "game/foundation/vibration/Vibrate.h"

namespace game {

VibroButtonController::VibroButtonController() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

void VibroButtonController::Click() {
  Vibrate::Vibro(!Vibrate::Vibro());
  Refresh();
}

void VibroButtonController::Refresh() {
  const bool isOn = Vibrate::Vibro();
  for (const auto& ref : jointSprites) {
    engine::Image* image = ref.Get();
    // A reference whose image is gone is skipped; the rest still update.
    if (!image) continue;
    image->sprite = isOn ? on : off;
    if (useColor) image->color = isOn ? onColor : offColor;
  }
}

}  // namespace game
