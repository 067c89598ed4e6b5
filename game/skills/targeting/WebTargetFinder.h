#pragma once
// Picks the enemy for the web shot: the one nearest in depth in front of the hero. Stateless.
//
// - FindTarget(anchor, findRange, stageRange): the window [x + findRange.x d, x +
//   findRange.y d] from the anchor unit's x (its centre, not its front edge) with d its
//   facing, over the units around the anchor (its combat hub's EnemyAround).
// - FindTargetInRange(anchor, units, window, stageRange): among the units whose x lies in the
//   window and in stageRange (bounds included, either order) and whose state passes
//   IsTargetStateValid, the one with the smallest |anchor z - unit z|; the earlier of equal
//   ones stays. None when nobody qualifies.
// - IsTargetStateValid(u): false while u is in DEATH, KNOCKDOWN, KNOCKDOWNGROUNDED or
//   GROUNDHIT; true otherwise (a stunned unit may be a target).

#include <vector>

#include "engine/math/Vector2.h"

namespace game {

class AbstractUnit;

struct WebTargetFinder {
  static AbstractUnit* FindTarget(AbstractUnit* anchor, engine::Vector2 findRange, engine::Vector2 stageRange);
  static AbstractUnit* FindTargetInRange(AbstractUnit* anchor, const std::vector<AbstractUnit*>& units,
                                         engine::Vector2 window, engine::Vector2 stageRange);
  static bool IsTargetStateValid(AbstractUnit* unit);
};

}  // namespace game
