#pragma once
// The record of a knockdown: the unit is thrown up and away and then falls. recoveryDuration
// (the unit's "knockStandupDuration" when the record is built from a hit) is kept for
// content; the knockdown itself does not read it.

#include "game/combat/UnitReactionData.h"

namespace game {

struct KnockdownReactionData : UnitReactionData {
  float recoveryDuration = 0;

  KnockdownReactionData() = default;
  explicit KnockdownReactionData(float recoveryDuration) : recoveryDuration(recoveryDuration) {}

  ReactionType Reaction() const override { return ReactionType::Knockdown; }
};

}  // namespace game
