/*
 * Scales a button's image up on press and back on release. Both directions go through Animate,
 * which picks the goal, duration and curve and starts a lerp on the UiSettings object. The handles
 * touchDown and touchUp record which lerp is running; starting one direction stops the other, so
 * the two do not fight over the scale.
 */
#include "game/foundation/screens/AnimatedImage.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/foundation/screens/UiSettings.h"

namespace game {

void AnimatedImage::Awake() {
  if (!target) target = GetComponent<engine::Image>();
  _host = UiSettings::Instance();
  if (!_host)
    engine::Debug::LogError("AnimatedImage on " + gameObject().name() + ": no UiSettings, the button does not animate",
                            this);
  if (engine::Image* image = target.Get()) startScale = image->transform().localScale();
  maxScale = startScale + (_host ? _host->scaleDlt : engine::Vector3::zero());
  currentScale = startScale;
}

void AnimatedImage::OnDestroy() {
  // The lerps run on the settings object, so they would outlive this component if not stopped
  // here.
  StopOne(touchDown);
  StopOne(touchUp);
}

bool AnimatedImage::Running(const engine::RoutineHandle& handle) const {
  UiSettings* host = _host.Get();
  return host && handle.IsValid() && host->IsRoutineRunning(handle);
}

bool AnimatedImage::IsPressing() const { return Running(touchDown); }
bool AnimatedImage::IsReleasing() const { return Running(touchUp); }

void AnimatedImage::StopOne(engine::RoutineHandle& handle) {
  if (UiSettings* host = _host.Get(); host && handle.IsValid()) host->StopCoroutine(handle);
  handle = {};
}

void AnimatedImage::OnPointerDown(engine::PointerEventData& data) { Press(); }

void AnimatedImage::Press() { Animate(true); }
void AnimatedImage::Release() { Animate(false); }

void AnimatedImage::Animate(bool press) {
  UiSettings* host = _host.Get();
  engine::Image* image = target.Get();
  if (!host || !image || !host->CanRunRoutines()) return;
  // Only the opposite direction is stopped. A pointer up followed by an exit releases twice, and
  // the second call leaves the running release alone.
  StopOne(press ? touchUp : touchDown);
  engine::RoutineHandle& mine = press ? touchDown : touchUp;
  if (Running(mine)) return;
  currentScale = image->transform().localScale();
  // If a press from 1 towards 1.2 is cut off at 1.1, the release goes from 1.1 to 1, still over
  // its full duration.
  const engine::Vector3 from = currentScale;
  const engine::Vector3 to = press ? maxScale : startScale;
  const float duration = press ? host->touchAnimationDuration : host->touchUpAnimationDuration;
  // Points into the settings object, so the lerp may read it only after its hostRef test.
  const engine::AnimationCurve* blend = press ? &host->touchImageLerp : &host->touchUpImageLerp;
  // The lerp runs on the settings object; it checks the image and the settings each step
  // since either may go away first.
  engine::Ref<engine::Image> targetRef = image;
  engine::Ref<UiSettings> hostRef = host;
  mine = RoutineExtension::StartLerp(
      *host, duration,
      [targetRef, hostRef, blend, from, to](float p) {
        engine::Image* img = targetRef.Get();
        if (!img || !hostRef) return;
        img->transform().setLocalScale(engine::Vector3::Lerp(from, to, blend->Evaluate(p)));
      },
      nullptr);
}

}  // namespace game
