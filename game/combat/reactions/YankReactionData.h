#pragma once
// The record of the pose held while a web yank pulls the unit.

#include <utility>

#include "game/combat/UnitReactionData.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

struct YankReactionData : UnitReactionData {
  AnimatorTriggerInfo trigger;
  bool exitToIdle = true;

  YankReactionData() = default;
  explicit YankReactionData(AnimatorTriggerInfo trigger) : trigger(std::move(trigger)) {}

  ReactionType Reaction() const override { return ReactionType::Yank; }
};

}  // namespace game
