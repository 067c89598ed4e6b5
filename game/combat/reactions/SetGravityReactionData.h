#pragma once
// The record of a step of a sequence that switches the unit's gravity.

#include "game/combat/UnitReactionData.h"

namespace game {

struct SetGravityReactionData : UnitReactionData {
  bool gravity = true;

  ReactionType Reaction() const override { return ReactionType::SetGravity; }
};

}  // namespace game
