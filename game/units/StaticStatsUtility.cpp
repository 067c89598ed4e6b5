/*
 * Builds a new set of unit stats on each call, every one starting at 0.
 */
#include "game/units/StaticStatsUtility.h"

namespace game {

Stats StaticStatsUtility::GetUnitStats() {
  Stats s;
  // Looping over pointers avoids copying the names into the list; emplace_back then makes the one
  // copy each Stat keeps.
  for (const std::string* name : {&HIT_Z_RANGE, &ATTACK_Z_RANGE, &DEFENCE_DAMAGE_DECREASE, &COMBO_RESET_DELAY,
                                  &KNOCK_DOWN_UP_FORCE, &KNOCK_DOWN_FORWARD_FORCE, &HIT_DEFENCE_FORCE,
                                  &GROUNDED_ATTACK_RANGE, &RUN_ATTACK_RANGE, &DEATH_DELAY, &KEEP_DISTANCE_DURATION,
                                  &KEEP_DISTANCE_RANGE})
    s.stats.emplace_back(*name, 0.0f);
  return s;
}

}  // namespace game
