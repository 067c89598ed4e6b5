/*
 * Chooses one unit by its depth distance from an anchor, after filtering on x and on combat state.
 * FindTarget turns a range relative to the facing into a world window and passes the units around
 * the anchor to FindTargetInRange. That makes a single pass and asks IsTargetStateValid only about
 * units that passed both x tests.
 */
#include "game/skills/targeting/WebTargetFinder.h"

#include <cmath>

#include "game/skills/targeting/TargetingGeometry.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitState.h"

namespace game {

AbstractUnit* WebTargetFinder::FindTarget(AbstractUnit* anchor, engine::Vector2 findRange, engine::Vector2 stageRange) {
  IUnitCombat* combat = anchor ? anchor->Combat() : nullptr;
  if (!combat) return nullptr;
  const float x = anchor->transform().position().x;
  const float d = TargetingGeometry::Facing(anchor);
  // With x = 10 and findRange (1, 6), a facing of 1 gives the window (11, 16) and a facing of -1
  // gives (9, 4). The second has its bounds in descending order, so Contains has to accept either
  // order.
  return FindTargetInRange(anchor, combat->EnemyAround(), {x + findRange.x * d, x + findRange.y * d}, stageRange);
}

AbstractUnit* WebTargetFinder::FindTargetInRange(AbstractUnit* anchor, const std::vector<AbstractUnit*>& units,
                                                 engine::Vector2 window, engine::Vector2 stageRange) {
  if (!anchor) return nullptr;
  const float z = anchor->transform().position().z;
  AbstractUnit* best = nullptr;
  float bestDistance = 0;
  for (AbstractUnit* unit : units) {
    if (!unit || unit == anchor) continue;
    const engine::Vector3 position = unit->transform().position();
    if (!TargetingGeometry::Contains(window, position.x) || !TargetingGeometry::Contains(stageRange, position.x))
      continue;
    if (!IsTargetStateValid(unit)) continue;
    const float distance = std::fabs(z - position.z);
    // The !best test takes the first candidate at any distance, so the initial 0 in bestDistance
    // is never compared.
    if (!best || distance < bestDistance) {
      best = unit;
      bestDistance = distance;
    }
  }
  return best;
}

bool WebTargetFinder::IsTargetStateValid(AbstractUnit* unit) {
  UnitState* state = unit ? unit->State() : nullptr;
  // A unit without a state object counts as a valid target; only a null unit is refused here.
  if (!state) return unit != nullptr;
  switch (state->State()) {
    case UNITSTATE::DEATH:
    case UNITSTATE::KNOCKDOWN:
    case UNITSTATE::KNOCKDOWNGROUNDED:
    case UNITSTATE::GROUNDHIT:
      return false;
    default:
      return true;
  }
}

}  // namespace game
