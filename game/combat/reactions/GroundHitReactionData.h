#pragma once
// The record of a hit on a unit lying on the floor: extra seconds it stays down on top of
// the landing clip and its "groundHitDuration".

#include "game/combat/UnitReactionData.h"

namespace game {

struct GroundHitReactionData : UnitReactionData {
  float extraLayingTime = 0;

  GroundHitReactionData() = default;

  ReactionType Reaction() const override { return ReactionType::GroundHit; }
};

}  // namespace game
