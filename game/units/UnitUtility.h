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
//
// And the physics layers units move between, and keeping a hit unit pressed against its
// attacker.
//
// Layers: each number is looked up by name in the current engine's layer table the first
// time it is found, then kept (content fixes the numbers); a name the table lacks is asked
// again only once the table's names change. Use*Layer and RestoreLayer set the
// unit's own object only; its children keep their layers. RestoreLayer: "Player" for a
// Player unit, "Enemy" otherwise.
//
// ControlDistance(unit, target, duration, bounds): a routine (the reactions start it on the
// unit). For a Player unit it ends at once. Otherwise, with r the unit's scaled capsule
// radius, x is kept within [bounds.y + r, bounds.x - r] (bounds is the level's horizontal
// axis, x the larger) and the goal is just in front of the target:
//   goal = target position + (r + target radius + DistanceToInflicter, 0, 0) x target facing.
// Every frame while t <= duration and the target faces as it did at the start: t grows by
// the frame time, the next point is the smooth damp of the unit's position toward the
// recomputed goal (smoothing time 0.6 x duration, x clamped), and on the following frame the
// unit is put there, held short of a solid stage wall on its way (ShortOfStageWalls: most
// reaction states hold the body along x, so no push would stop it), and its locomotion
// stops. The routine holds weak handles and ends when the unit or the target is gone.
//
// The layer helpers are called as UnitUtils:: (the same type).

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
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
  // `to` with its x held short of the first solid stage wall between `from`'s x and it (cast
  // at `from`'s body height), the unit's capsule radius off the wall's face. A move that sets
  // a body's position directly (a throw, a magic jump's flight) would otherwise carry it
  // through the stage's block walls, out of the fight's reach.
  static engine::Vector3 ShortOfStageWalls(AbstractUnit* unit, const engine::Vector3& from, engine::Vector3 to);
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

  // ---- physics layers and distance control
  static constexpr float DistanceToInflicter = 0.5f;

  static const std::string& DefaultLayerName();
  static const std::string& WeaponLayerName();
  static const std::string& SkillLayerName();
  static const std::string& PlayerLayerName();
  static const std::string& EnemyLayerName();
  static const std::string& StageLayerName();
  static const std::string& EnvironmentLayerName();
  static const std::string& AreaLayerName();
  static const std::string& ProjectileLayerName();
  static const std::string& IgnoreRaycastLayerName();
  static const std::string& OutOfStageLayerName();
  static const std::string& DestroyableLayerName();

  // Layer numbers; -1 while the name is unknown to the current engine.
  static int DefaultLayer();
  static int WeaponLayer();
  static int SkillLayer();
  static int PlayerLayer();
  static int EnemyLayer();
  static int StageLayer();
  static int EnvironmentLayer();
  static int AreaLayer();
  static int ProjectileLayer();
  static int IgnoreRaycastLayer();
  static int OutOfStageLayer();
  static int DestroyableLayer();

  static void UseSkillLayer(AbstractUnit* unit);
  static void UseProjectileLayer(AbstractUnit* unit);
  static void UseIgnoreRaycastLayer(AbstractUnit* unit);
  static void UseOutOfStageLayer(AbstractUnit* unit);
  // Tells an enemy's behaviour tree (nothing for a unit that has none).
  static void NotifyEnemyBehaviour(AbstractUnit* unit, const char* event);
  static void RestoreLayer(AbstractUnit* unit);

  static engine::Routine ControlDistance(AbstractUnit* unit, AbstractUnit* target, float duration,
                                         engine::Vector2 bounds);
};

using UnitUtils = UnitUtility;

}  // namespace game
