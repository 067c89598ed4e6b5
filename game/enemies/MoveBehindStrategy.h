#pragma once
// Circling to the hero's back through the far side of the depth band.
// - While the target is in the air: stop, nothing else.
// - First step: counts the enemies around the hero that he faces (front) and the other active
//   enemies (behind), logs "Enemys in front {0} behind {1}"; when front - behind is below
//   enemyInFrontOfPlayer it fails at once. Otherwise point 1 is (target x, 0, the depth border
//   farther from the target, inset by the enemy's radius) and point 2 is a draw in `distance`
//   behind the hero's back at his depth (x clamped into the level).
// - Later steps walk to point 1, then to point 2; after both it keeps re-confirming point 2
//   (standing there) until its time ends.

#include "game/enemies/AbstractEnemyMoveStrategy.h"

namespace game {

class MoveBehindStrategy : public AbstractEnemyMoveStrategy {
 public:
  MoveBehindStrategy(EnemyController& enemy, const MoveBehindSettings& settings)
      : AbstractEnemyMoveStrategy(enemy, settings), settings(settings) {}

  MoveBehindSettings settings;
  engine::Vector3 targetPoint1;
  engine::Vector3 targetPoint2;
  int pointNumber = 0;

 protected:
  void OnMove() override;

 private:
  void Plan(AbstractUnit& target);
};

}  // namespace game
