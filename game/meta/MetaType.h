#pragma once
// The meta games that can follow (or precede) a level.

namespace game {

enum class MetaType {
  Slot = 0,
  Cases = 1,
  SkinsShop = 2,
  WeaponsShop = 3,
  RandomSkin = 4,
  BonusCash = 5,
  CasesCrystalls = 6,
  None = 7,
  BossCases = 8,
  Skills = 9,
  Cash = 10,
  TrySkill = 11,
};

}  // namespace game
