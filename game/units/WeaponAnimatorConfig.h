#pragma once
// The animator's weapon index for one way of holding a weapon.

#include "game/units/WeaponEquipType.h"

namespace game {

struct WeaponAnimatorConfig {
  WeaponEquipType type = WeaponEquipType::Hands;
  int triggerIndex = 0;
};

}  // namespace game
