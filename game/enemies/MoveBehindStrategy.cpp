/*
 * Plans a two-leg route once and then walks it. pointNumber carries the progress: 0 means not
 * planned yet, 1 and 2 name the leg being walked, and higher values mean both legs are done. The
 * points are fixed when planned, so they do not follow a target that moves afterwards.
 */
#include "game/enemies/MoveBehindStrategy.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "game/combat/CombatManager.h"
#include "game/enemies/EnemyController.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractMovement.h"
#include "game/units/EnemyManager.h"
#include "game/units/UnitUtility.h"

namespace game {

void MoveBehindStrategy::Plan(AbstractUnit& target) {
  int front = 0;
  if (CombatManager* hub = CombatManager::Of(&target))
    hub->ForEachEnemyAround([&](AbstractUnit* e) {
      if (e && UnitUtility::IsFacingToTarget(&target, e->transform())) ++front;
    });
  int active = 0;
  EnemyManager::ForEachActive([&](AbstractUnit*) { ++active; });
  // Everyone not counted in front is behind: with 3 active and 2 in front the difference is 1,
  // which passes a threshold of 1, while 1 in front gives -1 and fails.
  const int behind = active - front;
  if (engine::Debug::Listened())
    engine::Debug::Trace("Enemys in front " + std::to_string(front) + " behind " + std::to_string(behind));
  if (front - behind < settings.enemyInFrontOfPlayer) {
    _status = SkillStatus::Failed;
    Stop();
    return;
  }
  const engine::Vector3 at = target.transform().position();
  const float r = Radius();
  float z1 = at.z;
  if (IGameBordersService* borders = enemy.GameBordersService()) {
    const engine::Vector2 band = borders->VerticalAxis();
    // With a band of 0 to 4, the target at depth 1 and a radius of 0.5, the border at 4 is farther
    // and z1 becomes 3.5. A flat band leaves the target's own depth.
    if (band.x != band.y) z1 = std::fabs(at.z - band.x) > std::fabs(at.z - band.y) ? band.x + r : band.y - r;
  }
  targetPoint1 = {at.x, 0, z1};
  const float d = GameRandom().Range(settings.distance.x, settings.distance.y);
  const AbstractMovement* movement = target.Movement();
  const float facing = movement ? DirectionValue(movement->Direction()) : 1.0f;
  // Subtracting along the facing lands behind the back: x 10, facing 1 and a draw of 1.5 give 8.5.
  targetPoint2 = ClampIntoLevel({at.x - d * facing, 0, at.z});
  // Restores the depth after the clamp, so only x is limited.
  targetPoint2.z = at.z;
  pointNumber = 1;
}

void MoveBehindStrategy::OnMove() {
  AbstractUnit* target = Target();
  if (!target || !TargetOnGround()) {
    Stop();
    return;
  }
  if (pointNumber == 0) {
    Plan(*target);
    return;
  }
  // The counter keeps growing with each confirmed arrival, so the test must be for above 2, not
  // for equal to 3.
  if (pointNumber > 2) Stop();
  if (WalkTo(pointNumber == 1 ? targetPoint1 : targetPoint2)) ++pointNumber;
}

}  // namespace game
