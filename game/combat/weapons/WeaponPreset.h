#pragma once
// A weapon a unit can hold, as content describes it (content/weapons/weapons.json):
//
//   {"SecretUniqueKey": "<guid>", "icon": "", "isOpenOnStart": true, "name": "pistol",
//    "type": 2, "equipType": 2, "weaponLeftHand": "", "weaponRightHand": "pistol",
//    "weaponTwoHanded": "", "laserMaxDistance": 10, "MuzzleFlashName": "muzzleFlash",
//    "ShootSound": "shot", "projectile": "bullet", "UseWeaponSettings": true,
//    "settingsForUnit": {"IdleSpecial": 0, "IdleDefault": 1, "MoveStyle": 1, "botSettings": "ranged_enemy",
//                        "ActiveSkillContainers": [...loadout entries...],
//                        "CounterAttackModels": [...]}}
//
// type: Melee 1, Range 2. equipType: flags Left 1, Right 2, TwoHanded 4 (Hands 8 is no
// weapon). The three hand entries name object templates carrying a weapon object. The
// styles are the animation styles a holder takes while UseWeaponSettings is set; the rest is
// applied by the unit's stage passive while the weapon is held: an enemy holder fights with
// the behaviour of the unit preset botSettings names (content/units/presets; "" keeps its
// own), and gets the skills of ActiveSkillContainers (loadout entries as the unit presets
// write them, read by the skills when the weapon is taken up: this floor keeps them as
// written) and the counter attacks.

#include <memory>
#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/json/Json.h"
#include "game/combat/counters/CounterAttackModel.h"
#include "game/foundation/storage/DBObject.h"
#include "game/units/WeaponEquipType.h"

namespace game {

enum class WeaponType : int { Melee = 1, Range = 2 };

struct WeaponUnitSettings {
  int IdleSpecial = 0;
  int IdleDefault = 0;
  int MoveStyle = 0;
  std::string botSettings;
  std::vector<CounterAttackModel> CounterAttackModels;
  // Skills granted while held, as made by code.
  std::vector<std::shared_ptr<const ActiveSkillContainer>> ActiveSkillContainers;
  // Skills granted while held, as content wrote them (an array of loadout entries, or null),
  // and where they were written ("<file>: objectsList[i].settingsForUnit").
  engine::Json ActiveSkillContainersJson;
  std::string ActiveSkillContainersSource;

  static const engine::FieldTable<WeaponUnitSettings>& JsonFields();
};

class WeaponPreset : public DBObject {
 public:
  std::string name;
  WeaponType type = WeaponType::Melee;
  WeaponEquipType equipType = WeaponEquipType::Right;
  std::string weaponLeftHand;
  std::string weaponRightHand;
  std::string weaponTwoHanded;
  float laserMaxDistance = 10;
  std::string MuzzleFlashName;
  std::string ShootSound;
  // The projectile template a gun fires.
  std::string projectile;
  bool UseWeaponSettings = false;
  WeaponUnitSettings settingsForUnit;

  // The hand the weapon goes to, testing TwoHanded (right hand), then Left, then Right, and
  // that hand's template name (empty when the flag names none).
  bool InLeftHand() const;
  const std::string& HandTemplate() const;

  static const engine::FieldTable<WeaponPreset>& JsonFields();
};

}  // namespace game
