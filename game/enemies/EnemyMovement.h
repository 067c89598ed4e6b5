#pragma once
// The enemy's locomotion: the unit movement plus MoveToPoint, which turns a destination into
// a steering direction (NavMeshMovement: path and crowd separation).
// - MoveToPoint(point, speed, stopRadius, isRun): within stopRadius of the point (on the
//   ground plane) → true and no command; else remembers the point at the unit's height and
//   the direction, moves the enemy along it (when its state allows) and answers false.
//   Speed -1 is the unit's own.

#include <memory>

#include "engine/math/Vector3.h"
#include "game/enemies/NavMeshMovement.h"
#include "game/units/AbstractMovement.h"

namespace game {

class EnemyController;

class EnemyMovement : public AbstractMovement {
 public:
  NavMeshMovementSettings moveSettings;

  // The steering is made here, before the fight's frames, not on the first step.
  void Start() override;
  bool MoveToPoint(engine::Vector3 point, float speed, float stopRadius, bool isRun);
  IEnemyMovement* EnemyMove();
  engine::Vector3 MoveDirection() const { return _moveDir; }
  engine::Vector3 Destination() const { return _target; }

 private:
  EnemyController* Enemy();
  engine::Ref<EnemyController> _enemy;
  std::unique_ptr<IEnemyMovement> _movement;
  engine::Vector3 _moveDir;
  engine::Vector3 _target;
};

}  // namespace game
