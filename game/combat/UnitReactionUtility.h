#pragma once
// One new reaction object per type for a unit, in the manager's type order:
// Hit, GroundHit, Knockdown, Evade, Defence, AirLaunch, FallDown, Yank, Stun, WebDisable,
// HitKnockdown, HitAndStandUp, StandUp, PoisonHit, TweenFallDown, TweedLand, DropWeapon,
// SetGravity, Wait (19; Default has none).

#include <memory>
#include <utility>
#include <vector>

#include "game/combat/IUnitReaction.h"

namespace game {

class AbstractUnit;

struct UnitReactionUtility {
  static std::vector<std::pair<ReactionType, std::unique_ptr<IUnitReaction>>> GetReactions(AbstractUnit* unit);
};

}  // namespace game
