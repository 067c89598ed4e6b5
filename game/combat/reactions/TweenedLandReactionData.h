#pragma once
// The record of an eased landing from the air: the fall animation (its clip length is the
// fall time); fallHeight is read only by the steady fall that extends this record.

#include <utility>

#include "game/combat/UnitReactionData.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

struct TweenedLandReactionData : UnitReactionData {
  float fallHeight = 0;
  AnimatorTriggerInfo fallAnimation;

  TweenedLandReactionData() = default;
  TweenedLandReactionData(AnimatorTriggerInfo fall, float height) : fallHeight(height), fallAnimation(std::move(fall)) {}

  ReactionType Reaction() const override { return ReactionType::TweedLand; }
};

}  // namespace game
