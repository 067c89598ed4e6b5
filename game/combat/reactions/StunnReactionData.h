#pragma once
// The record of a timed stun: how long it holds and the animation it plays.

#include <utility>

#include "game/combat/UnitReactionData.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

struct StunnReactionData : UnitReactionData {
  float recoveryDuration = 0;
  AnimatorTriggerInfo stunnAnimation;
  bool exitToIdle = true;

  StunnReactionData() = default;
  StunnReactionData(float duration, AnimatorTriggerInfo animation)
      : recoveryDuration(duration), stunnAnimation(std::move(animation)) {}

  ReactionType Reaction() const override { return ReactionType::Stun; }
};

}  // namespace game
