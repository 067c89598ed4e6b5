/*
 * Starts, stops and queries the routine that holds a unit near its attacker. The caller owns the
 * handle, while the routine belongs to the unit, so the same unit must be passed to each call.
 */
#include "game/combat/reactions/ReactionDistance.h"

#include <limits>

#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitUtility.h"

namespace game {

engine::Vector2 ReactionDistance::HorizontalBounds(const AbstractUnit& unit) {
  if (IGameBordersService* borders = unit.GameBordersService()) {
    const engine::Vector2 axis = borders->HorizontalAxis();
    // An axis such as (10, -10) is used as it is; an empty or reversed one, such as (0, 0), is
    // treated as no borders.
    if (axis.x > axis.y) return axis;
  }
  // lowest() is the most negative float, whereas min() would be a tiny positive one.
  return {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
}

engine::RoutineHandle ReactionDistance::Keep(AbstractUnit* unit, AbstractUnit* attacker, float duration) {
  if (!unit || !attacker) return {};
  return unit->StartRoutine(UnitUtils::ControlDistance(unit, attacker, duration, HorizontalBounds(*unit)));
}

void ReactionDistance::Stop(AbstractUnit* unit, engine::RoutineHandle& handle) {
  if (!handle.IsValid()) return;
  if (unit) unit->StopRoutine(handle);
  handle = {};
}

bool ReactionDistance::IsRunning(AbstractUnit* unit, const engine::RoutineHandle& handle) {
  return unit && handle.IsValid() && unit->IsRoutineRunning(handle);
}

}  // namespace game
