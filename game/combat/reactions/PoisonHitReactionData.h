#pragma once
// The record of a poison tint: how long it lasts and the colour it peaks at.

#include "engine/math/Color.h"
#include "game/combat/UnitReactionData.h"

namespace game {

struct PoisonHitReactionData : UnitReactionData {
  float Duration = 0;
  engine::Color Color;

  PoisonHitReactionData() = default;
  PoisonHitReactionData(float duration, engine::Color color) : Duration(duration), Color(color) {}

  ReactionType Reaction() const override { return ReactionType::PoisonHit; }
};

}  // namespace game
