#pragma once
// A health bar: the fill shows the health at once; the "impact" fill behind it trails after
// a change, so a hit reads as a bright chunk that drains away.
//
// - SetPercentage(v, instant): the fill = v at once. Instant: the trail jumps too. Else the
//   trail waits impactDelay seconds, then moves from where it stands to v over
//   impactShowDuration seconds (scaled time); a new change restarts it from where it is.
// - Reset: both full, no trail running. The trail runs on the bar itself, so it stops when
//   the bar is hidden.

#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace game {

class HealthBar : public engine::Component {
 public:
  HealthBar() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::Image> healthBar;
  engine::Ref<engine::Image> healthBarImpact;
  float impactDelay = 0.3f;
  float impactShowDuration = 0.4f;

  void SetPercentage(float value, bool instant);
  void Reset();
  void StopAnimation();
  float CurrentValue() const { return _currentValue; }

 private:
  float _currentValue = 1;
  float _lastValue = 1;
  engine::RoutineHandle _trail;
};

}  // namespace game
