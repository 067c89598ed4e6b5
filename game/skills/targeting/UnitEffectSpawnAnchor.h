#pragma once
// Where a shot's effect starts: the unit's held weapon when useWeapon is set and a weapon is
// held, otherwise the named bone of the unit's skeleton.

#include "game/core/HumanBodyBones.h"

namespace game {

struct UnitEffectSpawnAnchor {
  bool useWeapon = false;
  HumanBodyBones bone = HumanBodyBones::Hips;
};

}  // namespace game
