#pragma once
// The record of a hit that drops the unit where it stands: the hit's fields plus how long the
// fall lasts before the unit lies on the floor (recoveryDuration is added to it).

#include "game/combat/reactions/HitReactionData.h"

namespace game {

struct HitKnockDownReactionData : HitReactionData {
  float fallDuration = 0;

  HitKnockDownReactionData() = default;
  HitKnockDownReactionData(int hitIndex, float fallDuration, bool resetToIdle)
      : HitReactionData(hitIndex, resetToIdle), fallDuration(fallDuration) {}

  ReactionType Reaction() const override { return ReactionType::HitKnockdown; }
};

}  // namespace game
