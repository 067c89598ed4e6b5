#pragma once
// How a weapon is held (flags; Hands is no weapon).

namespace game {

enum class WeaponEquipType {
  Left = 1,
  Right = 2,
  TwoHanded = 4,
  Hands = 8,
};

}  // namespace game
