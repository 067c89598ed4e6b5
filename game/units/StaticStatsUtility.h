#pragma once
// The names of the static stats, fixed from the unit's UnitStats when it is made.
// GetUnitStats(): a new set with every name at 0, in this order.

#include <string>

#include "game/units/Stats.h"

namespace game {

struct StaticStatsUtility {
  static inline const std::string HIT_Z_RANGE = "hitZRange";
  static inline const std::string ATTACK_Z_RANGE = "attackZRange";
  static inline const std::string DEFENCE_DAMAGE_DECREASE = "defDamageDecrease";
  static inline const std::string COMBO_RESET_DELAY = "comboResetDelay";
  static inline const std::string KNOCK_DOWN_UP_FORCE = "knockdownUpForce";
  static inline const std::string KNOCK_DOWN_FORWARD_FORCE = "knockdownForwardForce";
  static inline const std::string HIT_DEFENCE_FORCE = "hitDefenceForce";
  static inline const std::string GROUNDED_ATTACK_RANGE = "groundedAttackRange";
  static inline const std::string RUN_ATTACK_RANGE = "runAttackRange";
  static inline const std::string DEATH_DELAY = "deathDelay";
  static inline const std::string KEEP_DISTANCE_DURATION = "keepDistanceDuration";
  static inline const std::string KEEP_DISTANCE_RANGE = "keepDistanceRange";

  static Stats GetUnitStats();
};

}  // namespace game
