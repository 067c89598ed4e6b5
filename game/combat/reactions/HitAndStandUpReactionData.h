#pragma once
// The record of a hit after which the unit sits down and stands up again. recoveryDuration 0
// lasts as long as the hit clip. Records from content are shared: the reaction never
// writes into them.

#include "game/combat/UnitReactionData.h"

namespace game {

struct HitAndStandUpReactionData : UnitReactionData {
  float recoveryDuration = 0;
  int hitIndex = 0;

  HitAndStandUpReactionData() = default;
  explicit HitAndStandUpReactionData(int hitIndex) : hitIndex(hitIndex) {}

  ReactionType Reaction() const override { return ReactionType::HitAndStandUp; }
};

}  // namespace game
