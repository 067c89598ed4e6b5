/*
 * Steers an enemy toward a point by asking a NavMeshMovement for a direction and handing it to the
 * controller; the steering is made once, in Start or on a later call if no controller was found
 * then.
 */
#include "game/enemies/EnemyMovement.h"

#include <cmath>

#include "game/enemies/EnemyController.h"

namespace game {

EnemyController* EnemyMovement::Enemy() {
  if (!_enemy) _enemy = gameObject().GetComponent<EnemyController>();
  return _enemy.Get();
}

void EnemyMovement::Start() {
  AbstractMovement::Start();
  EnemyMove();
}

IEnemyMovement* EnemyMovement::EnemyMove() {
  if (!_movement)
    if (EnemyController* enemy = Enemy()) _movement = std::make_unique<NavMeshMovement>(*enemy, moveSettings);
  return _movement.get();
}

bool EnemyMovement::MoveToPoint(engine::Vector3 point, float speed, float stopRadius, bool isRun) {
  const engine::Vector3 own = transform().position();
  // Height is ignored: offsets of 3 in x and 4 in z give 5, which counts as arrived at a
  // stopRadius of 5.
  if (std::hypot(point.x - own.x, point.z - own.z) <= stopRadius) return true;
  _target = {point.x, own.y, point.z};
  EnemyController* enemy = Enemy();
  IEnemyMovement* steering = EnemyMove();
  if (!enemy || !steering) return false;
  _moveDir = steering->GetDirection(point, speed);
  enemy->MoveToDirection(_moveDir, isRun, speed);
  return false;
}

}  // namespace game
