#pragma once
// The press animation settings of the game's buttons (see AnimatedImage), on a persistent
// object that also runs those animations, so a release finishes while its screen hides.
// AddScaleEffectOnButtons is an editing aid: it gives every button under this object
// (its own included, inactive ones too) that has none an AnimatedImage scaling the
// button's image.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/foundation/utility/Singletone.h"

namespace game {

class UiSettings : public Singletone<UiSettings> {
 public:
  UiSettings() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  // Progress of the press (release) animation to its blend, 0..1.
  engine::AnimationCurve touchImageLerp = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve touchUpImageLerp = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // Added to the image's scale while pressed.
  engine::Vector3 scaleDlt{0.1f, 0.1f, 0.0f};
  float touchAnimationDuration = 0.1f;
  float touchUpAnimationDuration = 0.1f;

  void AddScaleEffectOnButtons();
};

}  // namespace game
