#pragma once
// Spatial questions about units on the side-on stage (x grows toward the screen's left).
//
// - DirToTarget(from, to): Right (-1) when `from` lies at a larger x than `to`, else Left.
// - IsFacingToTarget(unit, object): the object lies at a larger x and the unit faces Left,
//   or at a smaller x and it faces Right; false at equal x.
// - DistanceToUnit: centre distance minus both scaled capsule radii (negative when the
//   bodies overlap).
// - ClosestEnemy(unit, activeEnemies): for a Player unit, the enemy at the smallest distance
//   (the later one of equal distances); none for other units or without enemies.
// - IsEnemyInCorrectRange(unit, enemy, range, forward): with d the unit's facing (+-1),
//   s = 1 forward / -1 backward and x the unit's x, the enemy's x lies between
//   x + range.x d s and x + range.y d s, both ends included.
// - HasTargetsNearUnit: some present target is faced and in the forward range.
// - TurnToClosestEnemyInRange(unit, range, lookAtFront[, around]): the first living enemy
//   around (list order) that qualifies (with lookAtFront: faced and in the forward range;
//   otherwise in the backward range) is turned to; true then. The first match, not the
//   closest.
// - TurnToNearEnemy(unit, range[, around, lastTargets]): nothing without enemies around, or
//   while a target of the last attack is still faced and in range; else the first of
//   TurnToClosestEnemyInRange forward, then backward; else turn toward the enemy with the
//   smallest x difference (the first of equal ones).
// The forms without lists read them from the unit's combat hub (none without one).

#include <vector>

#include "engine/math/Vector2.h"
#include "game/units/DIRECTION.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AbstractUnit;

struct UnitUtility {
  static DIRECTION DirToTarget(const engine::Transform& from, const engine::Transform& to);
  static DIRECTION DirToTarget(AbstractUnit* unit, AbstractUnit* target);
  static bool IsFacingToTarget(AbstractUnit* unit, const engine::Transform& object);
  static float DistanceToUnit(AbstractUnit* unit, AbstractUnit* target);
  static AbstractUnit* ClosestEnemy(AbstractUnit* unit, const std::vector<AbstractUnit*>& activeEnemies);
  static int RandomDirection();
  static bool IsEnemyInCorrectRange(AbstractUnit* unit, AbstractUnit* enemy, engine::Vector2 range, bool forward);
  static bool HasTargetsNearUnit(AbstractUnit* unit, engine::Vector2 range, const std::vector<AbstractUnit*>& targets);
  static bool TurnToClosestEnemyInRange(AbstractUnit* unit, engine::Vector2 range, bool lookAtFront,
                                        const std::vector<AbstractUnit*>& around);
  static bool TurnToClosestEnemyInRange(AbstractUnit* unit, engine::Vector2 range, bool lookAtFront);
  static void TurnToNearEnemy(AbstractUnit* unit, engine::Vector2 range, const std::vector<AbstractUnit*>& around,
                              const std::vector<AbstractUnit*>& lastTargets);
  static void TurnToNearEnemy(AbstractUnit* unit, engine::Vector2 range);
};

}  // namespace game
