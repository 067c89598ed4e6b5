#pragma once
// The record of a hit that knocks the unit's weapon away: destroy it or throw it with
// DropForce, every weapon or the current one, and the state the unit is left in.

#include "engine/math/Vector3.h"
#include "game/combat/UnitReactionData.h"
#include "game/units/UNITSTATE.h"

namespace game {

struct DropWeaponReactionData : UnitReactionData {
  bool DestroyWeapon = false;
  engine::Vector3 DropForce;
  bool DropAll = false;
  UNITSTATE CompleteState = UNITSTATE::IDLE;

  ReactionType Reaction() const override { return ReactionType::DropWeapon; }
};

}  // namespace game
