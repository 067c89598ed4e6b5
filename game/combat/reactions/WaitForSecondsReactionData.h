#pragma once
// The record of a pause in a sequence, in seconds of game time.

#include "game/combat/UnitReactionData.h"

namespace game {

struct WaitForSecondsReactionData : UnitReactionData {
  float Duration = 0;

  ReactionType Reaction() const override { return ReactionType::Wait; }
};

}  // namespace game
