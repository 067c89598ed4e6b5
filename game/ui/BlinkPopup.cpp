/*
 * Runs a colour flash on one image. Blink() sets the image to hideColor and starts a lerp routine
 * whose steps call BlinkLerp and whose end calls BlinkFinish. The routine runs on the component
 * Host() picks, so _host, _running and _blinkRoutine belong together: the next Blink() reads them
 * to tell a live blink from a lost one.
 */
#include "game/ui/BlinkPopup.h"

#include "engine/scene/GameObject.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/foundation/screens/UI.h"

namespace game {

void BlinkPopup::Awake() {
  BlinkLerp(0);
  if (engine::Image* image = blinkBG.Get()) image->gameObject().SetActive(imageAlwaysActive);
}

engine::Component& BlinkPopup::Host() {
  if (UI* ui = UI::Instance()) return *ui;
  return *this;
}

void BlinkPopup::Blink() {
  engine::Component* running = _running ? _host.Get() : nullptr;
  if (running && running->isActiveAndEnabled()) {  // a host that went away took its blink along
    if (!stopActiveAction) return;
    running->StopCoroutine(_blinkRoutine);
  }
  engine::Image* image = blinkBG.Get();
  if (!image) return;
  image->gameObject().SetActive(true);
  image->color = hideColor;
  engine::Component& host = Host();
  if (!host.isActiveAndEnabled()) return;
  _host = &host;
  _running = true;
  // The host may be another component, so the callbacks hold a Ref and check it rather than a bare
  // `this`.
  engine::Ref<BlinkPopup> self(this);
  _blinkRoutine = RoutineExtension::StartLerp(
      host, duration,
      [self](float t) {
        if (BlinkPopup* b = self.Get()) b->BlinkLerp(t);
      },
      [self] {
        if (BlinkPopup* b = self.Get()) b->BlinkFinish();
      });
}

void BlinkPopup::BlinkLerp(float t) {
  engine::Image* image = blinkBG.Get();
  if (!image) return;
  const float v = curve.Evaluate(t);
  // With the default colours and curve, t = 0.25 gives v = 1 and alpha 0 + 0.35 x 1 = 0.35, the
  // peak.
  image->color = engine::Color(hideColor.r + (showColor.r - hideColor.r) * v, hideColor.g + (showColor.g - hideColor.g) * v,
                               hideColor.b + (showColor.b - hideColor.b) * v, hideColor.a + (showColor.a - hideColor.a) * v);
}

void BlinkPopup::BlinkFinish() {
  _running = false;
  _blinkRoutine = {};
  if (engine::Image* image = blinkBG.Get()) image->gameObject().SetActive(imageAlwaysActive);
}

}  // namespace game
