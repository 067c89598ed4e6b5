#pragma once
// The record of a dodge: the hit it answers (its attacker, evade variant and attack trigger).

#include <utility>

#include "game/combat/DamageObject.h"
#include "game/combat/UnitReactionData.h"

namespace game {

struct EvadeReactionData : UnitReactionData {
  DamageObjectPtr damageForEvade;

  EvadeReactionData() = default;
  explicit EvadeReactionData(DamageObjectPtr receivedDamage) : damageForEvade(std::move(receivedDamage)) {}

  ReactionType Reaction() const override { return ReactionType::Evade; }
};

}  // namespace game
