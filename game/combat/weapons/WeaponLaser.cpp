/*
 * Keeps the laser's two end points and its width up to date for drawing. Update recomputes the
 * points each frame, while switching the laser starts a coroutine that ramps the width on its own.
 */
#include "game/combat/weapons/WeaponLaser.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/units/UnitUtility.h"

namespace game {

engine::Vector3 WeaponLaser::GetLaserHit(float distance) const {
  const engine::Vector3 origin = transform().position();
  const engine::Vector3 direction = transform().forward();
  engine::RaycastHit hit;
  // Only the hit the ray reports is looked at, so a wall in front of a player gives the full
  // length, not the player's distance.
  if (engine::Physics::Raycast(origin, direction, hit, distance) && hit.collider &&
      hit.collider->gameObject().tag() == UnitUtils::PlayerLayerName())
    return hit.point + direction * 0.25f;
  return origin + direction * distance;
}

void WeaponLaser::Update() {
  if (!_isEnabled) return;
  laserPoints[0] = transform().position();
  engine::Vector3 end = GetLaserHit(maxDistance);
  end.y = std::max(end.y, laserPoints[0].y);
  laserPoints[1] = end;
}

void WeaponLaser::IsEnabled(bool value) {
  if (value == _isEnabled) return;
  _isEnabled = value;
  rendererOn = value;
  laserPoints[0] = laserPoints[1] = engine::Vector3();
  // The old ramp must end first, or two coroutines would write width in turn.
  if (_laserStateRoutine.IsValid()) StopCoroutine(_laserStateRoutine);
  _laserStateRoutine = {};
  const float from = value ? 0.0f : 1.0f;
  const float to = value ? 1.0f : 0.0f;
  if (showDuration <= 0) {
    width = to * lineWidth;  // nothing to ramp over
    return;
  }
  width = from * lineWidth;
  if (gameObject().activeInHierarchy()) _laserStateRoutine = StartCoroutine(WidthRoutine(this, from, to));
}

engine::Routine WeaponLaser::WidthRoutine(WeaponLaser* self, float from, float to) {
  float elapsed = 0;
  while (elapsed <= self->showDuration) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    // Capped so the last step lands on the final width: with showDuration 0.1 and frames of 0.04,
    // t runs 0.4, 0.8, 1.
    const float t = std::min(1.0f, elapsed / self->showDuration);
    self->width = (from + (to - from) * t) * self->lineWidth;
  }
  self->_laserStateRoutine = {};
}

}  // namespace game
