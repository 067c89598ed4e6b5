#pragma once
// Wandering near the hero, and walking back into the camera's view.
// - RandomMoveStrategy: Init picks a point and walks (Move); on arrival it stands (Stay)
//   for a draw in stayDelay, then picks the next point. A point is the enemy's position plus
//   a random direction on the ground times moveRadius, clamped into the level; when its x is
//   more than xAxisBorder from the target's, it is put at target x ± xAxisBorder on its side.
// - MoveToCameraViewStrategy (made by the controller for an enemy out of view): it has no
//   real time limit (1000 s). Init: the point is the enemy's position with x clamped into the
//   camera's follow area narrowed by xAxisBorder; Move: runs there (stop radius 0.3); on
//   arrival or once inside the view it stands for a draw in stayDelay, then goes back to
//   Inactive so the controller restarts it while the enemy is still out of view.

#include "game/enemies/AbstractEnemyMoveStrategy.h"

namespace game {

enum class MoveState { Init = 0, Move = 1, Stay = 2 };

class RandomMoveStrategy : public AbstractEnemyMoveStrategy {
 public:
  RandomMoveStrategy(EnemyController& enemy, const MoveRandomSettings& settings)
      : AbstractEnemyMoveStrategy(enemy, settings), settings(settings) {}

  MoveState state = MoveState::Init;
  MoveRandomSettings settings;
  engine::Vector3 targetPoint;
  float nextMovementTime = 0;

 protected:
  void OnMove() override;
  virtual void InitAction();
  virtual void StayAction();
};

class MoveToCameraViewStrategy : public AbstractEnemyMoveStrategy {
 public:
  MoveToCameraViewStrategy(EnemyController& enemy, const MoveRandomSettings& settings)
      : AbstractEnemyMoveStrategy(enemy, settings), _settings(settings) {}

  MoveState state = MoveState::Init;
  engine::Vector3 targetPoint;
  float nextMovementTime = 0;

 protected:
  void OnStart() override;
  void OnMove() override;

 private:
  void InitAction();
  bool InView() const;
  MoveRandomSettings _settings;
};

}  // namespace game
