/*
 * Two small state machines that pick a point, walk to it and stand for a drawn delay. The
 * wandering one loops by itself and does not touch its status, while the camera one ends each
 * round by setting Inactive. Both draw the delay once, on arrival, and keep it as a point in time,
 * so repeated calls while standing only compare the clock.
 */
#include "game/enemies/RandomMoveStrategy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/enemies/EnemyController.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/units/AbstractUnit.h"

namespace game {

void RandomMoveStrategy::InitAction() {
  engine::Vector2 dir = GameRandom().InsideUnitCircle();
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // A draw at the very centre has no direction: it stays where it is (never NaN).
  dir = length > 0 ? engine::Vector2(dir.x / length, dir.y / length) : engine::Vector2(0, 0);
  const engine::Vector3 own = enemy.transform().position();
  // The direction has unit length, so the step is moveRadius long before clamping: a draw of (0.3,
  // 0.4) becomes (0.6, 0.8), and a radius of 2 moves 1.2 in x and 1.6 in depth.
  engine::Vector3 point = ClampIntoLevel({own.x + dir.x * settings.moveRadius, own.y, own.z + dir.y * settings.moveRadius});
  if (AbstractUnit* target = Target()) {
    const float tx = target->transform().position().x;
    // With the target at x 10 and a border of 4, a point at 15.5 is pulled to 14.
    if (std::fabs(point.x - tx) > settings.xAxisBorder) point.x = tx + (point.x > tx ? 1.0f : -1.0f) * settings.xAxisBorder;
  }
  targetPoint = point;
  state = MoveState::Move;
}

void RandomMoveStrategy::StayAction() {
  Stand();
  if (engine::Time::time() >= nextMovementTime) InitAction();
}

void RandomMoveStrategy::OnMove() {
  switch (state) {
    case MoveState::Init: InitAction(); break;
    case MoveState::Move:
      if (WalkTo(targetPoint)) {
        nextMovementTime = engine::Time::time() + GameRandom().Range(settings.stayDelay.x, settings.stayDelay.y);
        state = MoveState::Stay;
      }
      break;
    case MoveState::Stay: StayAction(); break;
  }
}

bool MoveToCameraViewStrategy::InView() const {
  engine::Vector2 area;
  // Without a camera area there is nothing to be outside of, so the enemy counts as in view.
  if (!enemy.CameraAreaX(&area)) return true;
  const float x = enemy.transform().position().x;
  // Both edges are inclusive: an area from 0 to 20 with a border of 4 accepts x from 4 to 16.
  return x >= area.x + _settings.xAxisBorder && x <= area.y - _settings.xAxisBorder;
}

void MoveToCameraViewStrategy::OnStart() {
  state = MoveState::Init;
  completeTime = engine::Time::time() + 1000;
  // Picks the point at once, so the first OnMove after a start already walks.
  InitAction();
}

void MoveToCameraViewStrategy::InitAction() {
  completeTime = engine::Time::time() + 1000;
  engine::Vector3 point = enemy.transform().position();
  engine::Vector2 area;
  if (enemy.CameraAreaX(&area)) {
    float lo = area.x + _settings.xAxisBorder, hi = area.y - _settings.xAxisBorder;
    // An area narrower than twice the border would cross the limits, which std::clamp does not
    // allow, so both become the middle.
    if (lo > hi) lo = hi = (lo + hi) * 0.5f;
    point.x = std::clamp(point.x, lo, hi);
  }
  targetPoint = point;
  state = MoveState::Move;
}

void MoveToCameraViewStrategy::OnMove() {
  switch (state) {
    case MoveState::Init: InitAction(); break;
    case MoveState::Move:
      // MoveToPoint stands first so that it runs on each Move step, even one where InView would
      // already be true.
      if (enemy.MoveToPoint(targetPoint, moveSpeed, 0.3f, true) || InView()) {
        nextMovementTime = engine::Time::time() + GameRandom().Range(_settings.stayDelay.x, _settings.stayDelay.y);
        state = MoveState::Stay;
      }
      break;
    case MoveState::Stay:
      Stand();
      if (engine::Time::time() >= nextMovementTime) {
        _status = SkillStatus::Inactive;
        // The next run has to pick a fresh point, since the camera area may have moved.
        state = MoveState::Init;
      }
      break;
  }
}

}  // namespace game
