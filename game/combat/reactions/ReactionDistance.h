#pragma once
// The keep-distance routine the standing reactions (hit, evade, block) share: the unit is held
// just in front of its attacker for a while, within the level's horizontal borders
// (unbounded without a level). The routine runs on the unit.

#include "engine/math/Vector2.h"
#include "engine/routine/RoutineScheduler.h"

namespace game {

class AbstractUnit;

struct ReactionDistance {
  // The level's horizontal axis (x the larger border); unbounded without a level.
  static engine::Vector2 HorizontalBounds(const AbstractUnit& unit);
  // Starts it; an empty handle when the unit or the attacker is missing.
  static engine::RoutineHandle Keep(AbstractUnit* unit, AbstractUnit* attacker, float duration);
  // Stops `handle` on the unit (when still valid) and clears it.
  static void Stop(AbstractUnit* unit, engine::RoutineHandle& handle);
  static bool IsRunning(AbstractUnit* unit, const engine::RoutineHandle& handle);
};

}  // namespace game
