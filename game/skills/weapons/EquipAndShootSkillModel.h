#pragma once
// The model of the equip-and-shoot skill (content type "EquipAndShootSkillModel"): the common
// model fields and
//   "SearchForwardOnly" (the target search looks only ahead), "weaponForEquip" (a weapon of
//   content/weapons/weapons.json by name), "shootCombo" (a combo: its attacks are the shots,
//   its SingleAnimation the animation that equips, shoots and unequips on its events),
//   "equipEvent" ("equipWeapon"), "unequipEvent" ("unequipWeapon"), "SpreadRadius",
//   "SpreadDistance", "ProjectileName" (the shot's template), "ProjectileSpeed",
//   "ProjectileRotateSpeed".
// A weapon name the weapons file does not hold is an error at its path.

#include <memory>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/weapons/WeaponPreset.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/ComboModel.h"

namespace game {

class ActiveSkillModelRegistry;

class EquipAndShootSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "EquipAndShootSkillModel";
  bool SearchForwardOnly = false;
  std::optional<WeaponPreset> weaponForEquip;
  ComboModelPtr shootCombo;
  std::string equipEvent = "equipWeapon";
  std::string unequipEvent = "unequipWeapon";
  float SpreadRadius = 0;
  float SpreadDistance = 0;
  std::string ProjectileName;
  float ProjectileSpeed = 0;
  float ProjectileRotateSpeed = 0;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;
  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
