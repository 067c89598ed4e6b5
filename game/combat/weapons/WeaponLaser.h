#pragma once
// A gun's laser sight: a line from the weapon forward.
// - Every frame while it is enabled and its object active: start = its own position; end =
//   GetLaserHit(maxDistance), raised to the start's height when lower (it never slopes down).
// - GetLaserHit: a ray of maxDistance forward on the default ray-cast layers; no hit, or a hit
//   on anything not tagged "Player", gives the full length (it passes walls); a hit on the
//   "Player" tag ends 0.25 beyond the hit point.
// - IsEnabled(v): nothing when unchanged. Otherwise the line is switched, both points zeroed,
//   and its width runs over showDuration from 0 to lineWidth (on) or back to 0 (off); with a
//   showDuration of 0 or less the final width applies at once.

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace game {

class WeaponLaser : public engine::Component {
 public:
  WeaponLaser() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Vector3 laserPoints[2];
  float maxDistance = 10;
  float showDuration = 0.1f;
  float lineWidth = 0.05f;
  // What the renderer draws from: the line shown and its current width.
  bool rendererOn = false;
  float width = 0;

  bool IsEnabled() const { return _isEnabled; }
  void IsEnabled(bool value);
  void SetMaxDistance(float distance) { maxDistance = distance; }
  engine::Vector3 GetLaserHit(float distance) const;

  void Update() override;

 private:
  static engine::Routine WidthRoutine(WeaponLaser* self, float from, float to);

  bool _isEnabled = false;
  engine::RoutineHandle _laserStateRoutine;
};

}  // namespace game
