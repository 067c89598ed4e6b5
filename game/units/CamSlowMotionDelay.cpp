/*
 * Lowers the global time scale and puts it back later. A start method records in _pendingRestore
 * the value to return to, then launches a routine. Restore, called at the routine's end, by
 * OnDisable or by OnDestroy, applies that value and clears it.
 */
#include "game/units/CamSlowMotionDelay.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace game {

struct CamSlowMotionRoutines {
  static engine::Routine Fixed(CamSlowMotionDelay* self, float duration) {
    // Real time is measured because frame time would itself be stretched by the slow motion.
    const double start = engine::Time::realtimeAsDouble();
    while (engine::Time::realtimeAsDouble() - start < duration) co_await engine::NextFrame{};
    self->Restore();
  }
  static engine::Routine Curve(CamSlowMotionDelay* self, SlowMotionSettings settings) {
    const double start = engine::Time::realtimeAsDouble();
    while (true) {
      const double elapsed = engine::Time::realtimeAsDouble() - start;
      // A duration of zero or less gives 2, so the loop ends before a scale is set and Restore
      // follows.
      const double t = settings.duration > 0 ? elapsed / settings.duration : 2.0;
      if (t > 1) break;
      engine::Time::setTimeScale(engine::Mathf::Clamp(settings.scaleCurve.Evaluate(static_cast<float>(t)), 0.01f, 1.0f));
      co_await engine::NextFrame{};
    }
    self->Restore();
  }
};

CamSlowMotionDelay::CamSlowMotionDelay() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
  _slowRoutine = std::make_unique<RoutineContainer>(RoutineTarget(static_cast<engine::RoutineHost&>(*this)));
}

CamSlowMotionDelay::~CamSlowMotionDelay() = default;

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
  if (!isActiveAndEnabled()) return;  // nothing could restore it
  StopAllCoroutines();
  _pendingRestore = gameTimeScale;
  engine::Time::setTimeScale(slowMotionTimeScale);
  StartCoroutine(CamSlowMotionRoutines::Fixed(this, duration));
}

void CamSlowMotionDelay::StartSlowMotion(const SlowMotionSettings& settings) {
  if (!isActiveAndEnabled()) return;
  // Recorded before the routine starts, because Restore does nothing without a value.
  _pendingRestore = 1.0f;
  _slowRoutine->Start(CamSlowMotionRoutines::Curve(this, settings));
}

void CamSlowMotionDelay::Restore() {
  // An empty value means there is nothing to undo, so OnDestroy after OnDisable changes nothing.
  if (!_pendingRestore) return;
  engine::Time::setTimeScale(*_pendingRestore);
  _pendingRestore.reset();
}

void CamSlowMotionDelay::OnDisable() { Restore(); }

void CamSlowMotionDelay::OnDestroy() { Restore(); }

}  // namespace game
