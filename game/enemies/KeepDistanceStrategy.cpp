/*
 * Three per-step movement behaviours that share one gate: without a target on the ground they stop
 * before looking at anything else. Past it, each asks the enemy whether a position at its
 * configured distance fits, and hands over to BadPosition when none does. The plain variant holds
 * no progress between steps, while the rush and the retreat remember theirs in isRush with
 * rushDistance and in state with targetPoint, so one OnMove call picks a goal and later calls walk
 * to it.
 */
#include "game/enemies/KeepDistanceStrategy.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/EnemyController.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractMovement.h"

namespace game {

namespace {
constexpr float DegToRad = 3.14159265358979f / 180.0f;
}

void KeepDistanceStrategy::BadPosition() {
  switch (settings.behaviourNearWalls) {
    case BehaviourForBadPosition::Exit:
      _status = SkillStatus::Failed;
      return;
    case BehaviourForBadPosition::Stay:
      Stop();
      return;
    case BehaviourForBadPosition::RunBehind: {
      AbstractUnit* target = Target();
      IGameBordersService* borders = enemy.GameBordersService();
      const engine::Vector2 band = borders ? borders->VerticalAxis() : engine::Vector2();
      // Equal band ends would make the depth fraction below divide by zero, so a flat band is
      // treated like a missing target.
      if (!target || band.x == band.y) {
        Stop();
        return;
      }
      const float t = (target->transform().position().z - band.x) / (band.y - band.x);
      // Shifts by half the band: with a band of 0 to 4 and the target at depth 3, t is 0.75, other
      // is 0.25 and the goal depth is 1.
      const float other = t > 0.5f ? t - 0.5f : t + 0.5f;
      engine::Vector3 point = enemy.transform().position();
      point.z = band.x + (band.y - band.x) * other;
      WalkTo(ClampIntoLevel(point));
      return;
    }
  }
}

void KeepDistanceStrategy::OnMove() {
  AbstractUnit* target = Target();
  if (!target || !TargetOnGround()) {
    Stop();
    return;
  }
  if (!enemy.ContainsValidPosition(settings.distance, target)) {
    BadPosition();
    return;
  }
  const AbstractMovement* movement = enemy.Movement();
  const bool run = movement && moveSpeed >= movement->move.runSpeed;
  // The second argument is a width, not the far limit: a distance of (2, 3) passes 2 and 1.
  enemy.WalkTo(settings.distance.x, settings.distance.y - settings.distance.x, run, moveSpeed, keepMinimalDistance);
}

void FakeMoveStrategy::OnMove() {
  AbstractUnit* target = Target();
  if (!target || !TargetOnGround()) {
    Stop();
    return;
  }
  // A running rush is handled before the position check, so it is not broken off when the rush
  // distance stops fitting.
  if (isRush) {
    // The offset stays fixed while the target position is read anew, so the goal follows a moving
    // target.
    const bool arrived = WalkTo(target->transform().position() + rushDistance);
    if (arrived || enemy.Distance() < settings.distance.x) isRush = false;
    return;
  }
  if (!enemy.ContainsValidPosition(fakeSettings.rushDistance, target)) {
    BadPosition();
    return;
  }
  if (enemy.Distance() >= settings.distance.x) {
    const float r = GameRandom().Range(fakeSettings.rushDistance.x, fakeSettings.rushDistance.y);
    // The sign keeps the goal on the enemy's own side: enemy at x 6, target at 10 and a draw of
    // 1.2 give a goal at 8.8.
    const float s = enemy.transform().position().x < target->transform().position().x ? -1.0f : 1.0f;
    rushDistance = {r * s, 0, 0};
    isRush = true;
    return;
  }
  Stop();
}

void RetreatStrategy::OnMove() {
  AbstractUnit* target = Target();
  if (!target || !TargetOnGround()) {
    Stop();
    return;
  }
  switch (state) {
    case MoveState::Init: {
      if (!enemy.ContainsValidPosition(settings.distance, target)) {
        BadPosition();
        return;
      }
      const engine::Vector3 own = enemy.transform().position();
      const float d = GameRandom().Range(settings.distance.x, settings.distance.y);
      // Points away from the target: own x 5, target x 3 and a draw of 2.5 lead to x 7.5.
      const float dx = own.x > target->transform().position().x ? d : -d;
      const float a = GameRandom().Range(retreatSettings.angle.x, retreatSettings.angle.y);
      // The sign of the angle picks the depth side and its size the slope: dx 2 with -30 degrees
      // gives about -1.15.
      const float dz = (a > 0 ? 1.0f : -1.0f) * std::fabs(dx) * std::tan(std::fabs(a) * DegToRad);
      targetPoint = ClampIntoLevel({own.x + dx, own.y, own.z + dz});
      state = MoveState::Move;
      return;
    }
    case MoveState::Move: {
      engine::Vector2 area;
      if (enemy.CameraAreaX(&area)) {
        float lo = area.x + 0.5f, hi = area.y - 0.5f;
        // std::clamp needs lo not above hi. An area from 4 to 4.6 gives 4.5 and 4.1, which both
        // collapse to 4.3.
        if (lo > hi) lo = hi = (lo + hi) * 0.5f;
        // The clamped x is written back, so a point pulled in by the camera does not move out
        // again when the camera moves on.
        targetPoint.x = std::clamp(targetPoint.x, lo, hi);
      }
      if (WalkTo(targetPoint)) state = MoveState::Stay;
      return;
    }
    case MoveState::Stay: Stand(); return;
  }
}

}  // namespace game
