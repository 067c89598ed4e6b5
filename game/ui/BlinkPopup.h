#pragma once
// A full-screen flash over the fight: Blink() runs the image's colour from hideColor
// through showColor and back along `curve` over `duration` seconds of game time.
//
// - While a blink runs another Blink() is ignored, unless stopActiveAction: then it starts
//   over. BlinkLerp(t): colour = hideColor + (showColor - hideColor) x curve(t), per channel.
// - Between blinks the image is enabled only with imageAlwaysActive. The blink runs on the
//   UI singleton when there is one (it outlives the HUD's own activation), else on itself.

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace game {

class BlinkPopup : public engine::Component {
 public:
  BlinkPopup() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::Image> blinkBG;
  engine::Color showColor{1, 0.1f, 0.1f, 0.35f};
  engine::Color hideColor{1, 0.1f, 0.1f, 0};
  engine::AnimationCurve curve{engine::Keyframe(0, 0), engine::Keyframe(0.25f, 1), engine::Keyframe(1, 0)};
  float duration = 0.35f;
  bool stopActiveAction = false;
  bool imageAlwaysActive = false;

  void Awake() override;
  void Blink();
  void BlinkLerp(float t);
  void BlinkFinish();
  bool IsBlinking() const { return _running; }

 private:
  engine::Component& Host();

  engine::RoutineHandle _blinkRoutine;
  engine::Ref<engine::Component> _host;
  bool _running = false;
};

}  // namespace game
