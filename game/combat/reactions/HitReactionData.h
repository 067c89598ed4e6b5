#pragma once
// The record of an ordinary hit's flinch. A recoveryDuration above 0 replaces the length of
// the hit animation; resetToIdle false leaves the unit's state as the reaction found it at its
// end. The hit-knockdown record derives from it.

#include "game/combat/UnitReactionData.h"

namespace game {

struct HitReactionData : UnitReactionData {
  float recoveryDuration = 0;
  int hitIndex = 0;
  bool resetToIdle = true;
  bool disableControlDistance = false;

  HitReactionData() = default;
  HitReactionData(int hitIndex, bool resetToIdle) : hitIndex(hitIndex), resetToIdle(resetToIdle) {}

  ReactionType Reaction() const override { return ReactionType::Hit; }
};

}  // namespace game
