/*
 * Runs the clock and the shared moves of an enemy's waiting tactics. Repeated Move calls start the
 * strategy, then step it until its time is up, with OnStart and OnMove as the derived class's
 * part. The helpers pass movement on to the enemy controller and keep points inside the level.
 */
#include "game/enemies/AbstractEnemyMoveStrategy.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractMovement.h"

namespace game {

namespace {
// v clamped into [a + inset, b - inset] (the ends in either order); a band narrower than the
// inset gives its middle, and equal ends (no border) leave v alone.
float ClampInto(float v, engine::Vector2 band, float inset) {
  if (band.x == band.y) return v;
  float lo = std::min(band.x, band.y) + inset;
  float hi = std::max(band.x, band.y) - inset;
  // Without this, std::clamp would get bounds in the wrong order. A band from 0 to 1 with inset
  // 0.8 gives lo 0.8 and hi 0.2, so both become 0.5.
  if (lo > hi) lo = hi = (lo + hi) * 0.5f;
  return std::clamp(v, lo, hi);
}
}  // namespace

// The duration is settled here but counted from Start, so time spent before the first Move does
// not shorten it.
AbstractEnemyMoveStrategy::AbstractEnemyMoveStrategy(EnemyController& e, const MoveSettings& settings)
    : duration(settings.Duration(GameRandom())), lookAtTarget(settings.lookAtTarget), enemy(e), moveSpeed(settings.moveSpeed) {}

void AbstractEnemyMoveStrategy::Start() {
  _status = SkillStatus::Running;
  startTime = engine::Time::time();
  completeTime = startTime + duration;
  OnStart();
}

void AbstractEnemyMoveStrategy::Stop() {
  // An enemy in a state that does not allow movement is left alone, so stopping a strategy does
  // not disturb that state.
  if (AbstractMovement* movement = enemy.Movement(); movement && movement->CanMoveInState()) enemy.Stay();
}

void AbstractEnemyMoveStrategy::Move() {
  if (_status == SkillStatus::Inactive) {
    Start();
    return;
  }
  // Set before OnMove, so the final step already sees Success. Started at 10 with duration 2, the
  // first call at 12 or later finishes.
  if (engine::Time::time() >= completeTime) _status = SkillStatus::Success;
  OnMove();
  if (lookAtTarget) enemy.LookAtTarget();
}

AbstractUnit* AbstractEnemyMoveStrategy::Target() const { return enemy.UnitTarget(); }

bool AbstractEnemyMoveStrategy::TargetOnGround() const {
  AbstractUnit* target = Target();
  if (!target) return false;
  AbstractMovement* movement = target->Movement();
  // A target without a movement component counts as grounded; no target at all does not.
  return !movement || movement->IsOnGround();
}

bool AbstractEnemyMoveStrategy::WalkTo(engine::Vector3 point) const {
  return enemy.MoveToPoint(point, moveSpeed, 0.3f, false);
}

void AbstractEnemyMoveStrategy::Stand() const { enemy.Stay(); }

float AbstractEnemyMoveStrategy::Radius() const {
  const engine::CapsuleCollider* capsule = enemy.Capsule();
  // The capsule's radius is scaled by the world x scale: 0.5 at scale 2 gives 1. Without a
  // capsule, points are clamped to the bare borders.
  return capsule ? capsule->radius * enemy.transform().lossyScale().x : 0.0f;
}

engine::Vector3 AbstractEnemyMoveStrategy::ClampIntoLevel(engine::Vector3 point) const {
  IGameBordersService* borders = enemy.GameBordersService();
  if (!borders) return point;
  const float r = Radius();
  point.x = ClampInto(point.x, borders->HorizontalAxis(), r);
  point.z = ClampInto(point.z, borders->VerticalAxis(), r);
  return point;
}

}  // namespace game
