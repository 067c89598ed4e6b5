#pragma once
// The record of a fall to the floor. With damageWhenFall set, the landing runs a copy of that
// hit as a ground attack through the unit's own handler chain instead of standing it up.
// The hit may be content's own description: the fall only ever copies it.

#include "game/combat/DamageObject.h"
#include "game/combat/UnitReactionData.h"

namespace game {

struct FallDownReactionData : UnitReactionData {
  DamageObjectPtr damageWhenFall;

  FallDownReactionData() = default;

  ReactionType Reaction() const override { return ReactionType::FallDown; }
};

}  // namespace game
