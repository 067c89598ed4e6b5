/*
 * Turns a reaction into its name and back through one shared table, where a name's position is the
 * enum's number.
 */
#include "game/core/ReactionType.h"

#include <cstring>
#include <iterator>

namespace game {

namespace {
// The order must match the enum's numbering, because both directions treat the index as the value:
// entry 3 is "HitAndStandUp", as HitAndStandUp = 3.
const char* const kNames[] = {"Default",    "Hit",     "HitKnockdown", "HitAndStandUp", "StandUp",
                              "Knockdown",  "GroundHit", "Evade",      "Defence",       "AirLaunch",
                              "FallDown",   "Yank",    "Stun",         "WebDisable",    "PoisonHit",
                              "TweenFallDown", "TweedLand", "DropWeapon", "SetGravity",  "Wait"};
}

const char* ReactionTypeName(ReactionType type) {
  const int v = static_cast<int>(type);
  if (v < 0 || v >= static_cast<int>(std::size(kNames))) return "Unknown";
  return kNames[v];
}

bool ParseReactionType(const char* name, ReactionType& out) {
  if (!name) return false;
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
    if (std::strcmp(kNames[i], name) == 0) {
      out = static_cast<ReactionType>(i);
      return true;
    }
  }
  return false;
}

}  // namespace game
