#pragma once
// The record of a block: the hit it answers and how long the block lasts.

#include <utility>

#include "game/combat/reactions/EvadeReactionData.h"

namespace game {

struct DefenceReactionData : EvadeReactionData {
  float minimalDuration = 0;

  DefenceReactionData() = default;
  explicit DefenceReactionData(DamageObjectPtr receivedDamage) : EvadeReactionData(std::move(receivedDamage)) {}

  ReactionType Reaction() const override { return ReactionType::Defence; }
};

}  // namespace game
