/*
 * Works out from a preset's equipType flags which hand and template a weapon uses, and maps
 * presets and their per-unit settings to JSON keys. Each field table is built on the first call
 * and shared afterwards.
 */
#include "game/combat/weapons/WeaponPreset.h"

namespace game {

namespace {
// One shared bit is enough; a flag made of several bits needn't be fully present.
bool Has(WeaponEquipType set, WeaponEquipType flag) { return (static_cast<int>(set) & static_cast<int>(flag)) != 0; }
}  // namespace

// TwoHanded is tested first, in the same order as HandTemplate, so the two agree on the hand.
bool WeaponPreset::InLeftHand() const {
  return !Has(equipType, WeaponEquipType::TwoHanded) && Has(equipType, WeaponEquipType::Left);
}

const std::string& WeaponPreset::HandTemplate() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  if (Has(equipType, WeaponEquipType::TwoHanded)) return weaponTwoHanded;
  // Left wins over Right: with both set and no TwoHanded bit, the result is weaponLeftHand.
  if (Has(equipType, WeaponEquipType::Left)) return weaponLeftHand;
  if (Has(equipType, WeaponEquipType::Right)) return weaponRightHand;
  return none;
}

const engine::FieldTable<WeaponUnitSettings>& WeaponUnitSettings::JsonFields() {
  static const auto table = engine::FieldTable<WeaponUnitSettings>()
                                .Field("IdleSpecial", &WeaponUnitSettings::IdleSpecial)
                                .Field("IdleDefault", &WeaponUnitSettings::IdleDefault)
                                .Field("MoveStyle", &WeaponUnitSettings::MoveStyle)
                                .Field("botSettings", &WeaponUnitSettings::botSettings)
                                .Field("CounterAttackModels", &WeaponUnitSettings::CounterAttackModels);
  return table;
}

const engine::FieldTable<WeaponPreset>& WeaponPreset::JsonFields() {
  static const auto table = [] {
    engine::FieldTable<WeaponPreset> t;
    // AddFields fills a table passed to it, hence the lambda with a local table instead of one
    // chained expression.
    DBObject::AddFields(t);
    t.Field("name", &WeaponPreset::name)
        .Field("type", &WeaponPreset::type)
        .Field("equipType", &WeaponPreset::equipType)
        .Field("weaponLeftHand", &WeaponPreset::weaponLeftHand)
        .Field("weaponRightHand", &WeaponPreset::weaponRightHand)
        .Field("weaponTwoHanded", &WeaponPreset::weaponTwoHanded)
        .Field("laserMaxDistance", &WeaponPreset::laserMaxDistance)
        .Field("MuzzleFlashName", &WeaponPreset::MuzzleFlashName)
        .Field("ShootSound", &WeaponPreset::ShootSound)
        .Field("projectile", &WeaponPreset::projectile)
        .Field("UseWeaponSettings", &WeaponPreset::UseWeaponSettings)
        .Field("settingsForUnit", &WeaponPreset::settingsForUnit);
    return t;
  }();
  return table;
}

}  // namespace game
