#pragma once
// The record of a plain stand-up: the stand-up animation variant (below 0: one of the
// preset's default stand-ups).

#include "game/combat/UnitReactionData.h"

namespace game {

struct StandUpReactionData : UnitReactionData {
  int standUpIndex = 0;

  StandUpReactionData() = default;
  explicit StandUpReactionData(int standUpIndex) : standUpIndex(standUpIndex) {}

  ReactionType Reaction() const override { return ReactionType::StandUp; }
};

}  // namespace game
