#pragma once
// The identifiers of the hero's stats store ("_STATS_V1"). Least form: the ids the start-up
// resets; the unit's own stores join with hero progression.

#include "game/meta/ResourceId.h"

namespace game {

struct UnitResourcesList {
  static inline const ResourceId takedHits{"takedHits"};
  static inline const ResourceId health{"health"};
  static inline const ResourceId attackPower{"attackPower"};
  static inline const ResourceId unitRank{"rank"};
  static inline const ResourceId unitLevel{"unitLevel"};
  static inline const ResourceId damage{"damage"};
  static inline const ResourceId armor{"armor"};
};

}  // namespace game
