#pragma once
// The record of a steady fall to the floor: a fall from fallHeight lasts fallDuration (the
// speed is the same from any height). With groundHitDamage set, the landing runs that hit
// (forced GroundHit) instead of the plain ground hit. The hit may be content's own
// description: the fall only ever copies it.

#include <utility>

#include "game/combat/DamageObject.h"
#include "game/combat/reactions/TweenedLandReactionData.h"

namespace game {

struct TweenedFallDownReactionData : TweenedLandReactionData {
  float fallDuration = 0;
  DamageObjectPtr groundHitDamage;

  TweenedFallDownReactionData() = default;
  TweenedFallDownReactionData(AnimatorTriggerInfo fall, float height, float duration)
      : TweenedLandReactionData(std::move(fall), height), fallDuration(duration) {}

  ReactionType Reaction() const override { return ReactionType::TweenFallDown; }
};

}  // namespace game
