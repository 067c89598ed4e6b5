#pragma once
// How an enemy steers toward a point: along a path on the level's navigation strip (the
// fourth corner ahead when the path has at least four, else the point itself; the point
// itself with no strip), blended with a push away from nearby enemies so a crowd does not
// pile up on one spot.
// - Flock over the other active enemies: each nearer than neighborDistance adds its agent's
//   velocity (alignment), its position (cohesion) and unit(other - own) x neighborDistance x
//   (1 - d / neighborDistance) (separation); with n neighbours alignment = unit(sum / n),
//   cohesion = unit(sum / n - own), separation = -(sum / n). Alignment x alignmentWeight and
//   cohesion x cohesionWeight are kept for inspection and do not steer.
// - separationTarget = unit(separation) x separationWeight x clamp(own distance to the target
//   / the largest distance of another enemy to it, 0, 1): full for the farthest enemy, none
//   next to the hero; 0 when both distances are 0.
// - GetDirection = unit(unit(aim - own) + separationTarget) on the ground (y 0). Zero vectors
//   stay zero, never NaN.
// lookAheadDistance is kept for content and not used by the steering.

#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"

namespace game {

class EnemyController;

class IEnemyMovement {
 public:
  virtual ~IEnemyMovement() = default;
  virtual engine::Vector3 Cohesion() const = 0;
  virtual engine::Vector3 Separation() const = 0;
  virtual engine::Vector3 GetDirection(engine::Vector3 destination, float speed) = 0;
};

struct NavMeshMovementSettings {
  float neighborDistance = 8;
  float lookAheadDistance = 5;
  float alignmentWeight = 0.4f;
  float cohesionWeight = 0.5f;
  float separationWeight = 0.6f;
  static const engine::FieldTable<NavMeshMovementSettings>& JsonFields();
};

class NavMeshMovement : public IEnemyMovement {
 public:
  NavMeshMovement(EnemyController& enemy, const NavMeshMovementSettings& settings) : settings(settings), _enemy(enemy) {}

  engine::Vector3 Cohesion() const override { return cohesion; }
  engine::Vector3 Separation() const override { return separationTarget; }
  engine::Vector3 GetDirection(engine::Vector3 destination, float speed) override;

  NavMeshMovementSettings settings;
  engine::NavMeshPath path;
  engine::Vector3 alignment, cohesion, separation, separationTarget;

 private:
  engine::Vector3 Aim(engine::Vector3 destination, float speed);
  void Flock();
  EnemyController& _enemy;
};

}  // namespace game
