#pragma once
// Slow motion of the whole game, on the main camera; the unit animator asks for it.
//
// - StartSlowMotionDelay(duration): stops every slow motion running here, sets the time
//   scale to slowMotionTimeScale and, once `duration` real seconds have passed (tested every
//   frame), sets it back to gameTimeScale. A second call counts its duration from its own
//   start; the first one's restore never happens.
// - StartSlowMotion(settings): the time scale follows scaleCurve(t), clamped to 0.01..1,
//   while t = real seconds since the start / duration <= 1, then becomes 1 (whatever
//   gameTimeScale is). A new one replaces the running one.
// Both do nothing while the component is inactive.
// - The time scale is global: when the component is disabled or destroyed while a slow
//   motion runs (back to the lobby, a scene reload), it restores at once what the slow motion
//   would have restored, so no level starts slowed.

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "game/foundation/routines/RoutineContainer.h"
#include "game/units/SlowMotionSettings.h"

namespace game {

class CamSlowMotionDelay : public engine::Component {
 public:
  CamSlowMotionDelay();
  ~CamSlowMotionDelay() override;

  float slowMotionTimeScale = 0.3f;
  // The game's normal time scale, restored after a fixed slow motion.
  float gameTimeScale = 1;

  void StartSlowMotionDelay(float duration);
  void StartSlowMotion(const SlowMotionSettings& settings);
  // A slow motion is running and will restore the time scale.
  bool IsSlowing() const { return _pendingRestore.has_value(); }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend struct CamSlowMotionRoutines;
  void Restore();

  std::unique_ptr<RoutineContainer> _slowRoutine;
  std::optional<float> _pendingRestore;
};

}  // namespace game
