#pragma once
// Keeping a distance from the hero, faking a rush, retreating. While the target is in the
// air each of them stops and does nothing else.
// - KeepDistanceStrategy: where a position at the near distance fits inside the level
//   (ContainsValidPosition), WalkTo(near, far - near, run, moveSpeed, keepMinimalDistance),
//   run when moveSpeed reaches the unit's run speed; with keepMinimalDistance off an enemy
//   beyond the far distance stays where it is. Where none fits, the bad-position behaviour:
//   Exit fails (the controller draws anew), Stay stops, RunBehind walks to the other half of
//   the depth band from the target (depth at t - 0.5 when the target's depth fraction t of
//   the band is above 0.5, else t + 0.5) keeping its own x.
// - FakeMoveStrategy: a rush toward the target that stops short: farther than the near
//   distance it rushes to target + (draw in rushDistance on its own side, 0, 0) and stops the
//   rush on arrival or once nearer than the near distance; no valid position for the rush
//   distance → the bad-position behaviour; otherwise it stands.
// - RetreatStrategy: Init picks a point a draw in `distance` farther from the target along x
//   and a draw in `angle` (degrees) off in depth, clamped into the level (without a valid
//   position: the bad-position behaviour, staying in Init); Move walks there with x also
//   clamped into the camera's follow area narrowed by 0.5; Stay stands until the time ends.

#include "game/enemies/AbstractEnemyMoveStrategy.h"
#include "game/enemies/RandomMoveStrategy.h"

namespace game {

class KeepDistanceStrategy : public AbstractEnemyMoveStrategy {
 public:
  KeepDistanceStrategy(EnemyController& enemy, const KeepDistanceSettings& settings, bool keepMinimal)
      : AbstractEnemyMoveStrategy(enemy, settings), settings(settings), keepMinimalDistance(keepMinimal) {}

  KeepDistanceSettings settings;
  bool keepMinimalDistance;

 protected:
  void OnMove() override;
  void BadPosition();
};

class FakeMoveStrategy : public KeepDistanceStrategy {
 public:
  FakeMoveStrategy(EnemyController& enemy, const FakeMoveSettings& settings)
      : KeepDistanceStrategy(enemy, settings, true), fakeSettings(settings) {}

  FakeMoveSettings fakeSettings;
  engine::Vector3 rushDistance;
  bool isRush = false;

 protected:
  void OnMove() override;
};

class RetreatStrategy : public KeepDistanceStrategy {
 public:
  RetreatStrategy(EnemyController& enemy, const RetreatSettings& settings)
      : KeepDistanceStrategy(enemy, settings, false), retreatSettings(settings) {}

  RetreatSettings retreatSettings;
  engine::Vector3 targetPoint;
  MoveState state = MoveState::Init;

 protected:
  void OnMove() override;
};

}  // namespace game
