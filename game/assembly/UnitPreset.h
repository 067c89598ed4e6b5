#pragma once
// The record a unit is made from (configuration "playerUnit" for the hero; enemy presets in
// content/units/presets/<name>.json). Its key names the unit's resource store.
//
// Remote configuration: the preset takes part as a tunable object whose settings node is an
// empty object; ParseData parses the text and keeps nothing of it. A text that is not JSON
// logs "Error while parse remote data in {0} {1}" and the preset keeps its values.

#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/math/Vector3.h"
#include "game/combat/weapons/WeaponPreset.h"
#include "game/foundation/config/ITunableSettings.h"
#include "game/enemies/EnemyBehaviourSettings.h"
#include "game/loot/LootBox.h"
#include "game/skills/SkillsList.h"
#include "game/units/LevelPumpingModel.h"
#include "game/units/MovementStats.h"
#include "game/units/Skin.h"
#include "game/units/UnitStats.h"

namespace game {

enum class EnemyType : int { Melee = 0, Range = 1 };

struct UnitPreset : ITunableSettings {
  std::string key;        // the preset's GUID
  std::string name;       // the content name it was loaded by ("melee_enemy"); empty otherwise
  std::string unitName = "Hero";
  std::string objectTemplate;  // the unit's object template ("HeroUnit", "MeleeEnemyUnit")
  EnemyType unitType = EnemyType::Melee;
  bool isBoss = false;
  int idleStyle = 0;
  int idleSpecial = 0;
  int moveStyle = 0;
  engine::Vector3 skinSize;
  MovementStats movement;
  UnitStats stats;
  Skin skin;
  LevelPumpingModel changableStats;
  // The loadout. Content: "skills": {"activeSkills": [entries in the form of
  // ActiveSkillContainerJson: a model file or a combo, the five numbers, a family], ...]}.
  SkillsList skills;
  // An enemy's way of fighting (its tree, pauses and chances); unused for the hero.
  EnemyBehaviourSettings behaviour;
  // What the unit drops when it dies (content "loot", LootBox's form); none without it.
  std::shared_ptr<const LootBox> loot;
  // The weapons it holds from the start, equipped in list order when the unit is made
  // (content "weapons": names of content/weapons/weapons.json; an unknown name is logged and
  // left out).
  std::vector<WeaponPreset> weapons;

  // The name and icon the HUD shows.
  const std::string& Icon() const { return skin.icon; }

  engine::Json Node() const override { return engine::Json::object(); }
  bool Node(const engine::Json& node) override { return true; }
  bool ParseData(const std::string& data) override;
  std::string GetSettings() const override { return "{}"; }

  // Reads a preset file (the fields all or nothing, then the loadout; a bad loadout entry is
  // logged and left out). False when something was wrong.
  bool LoadContent(const std::string& path);
  // Reads content/units/presets/<name>.json; a missing or bad file logs an error and gives
  // the defaults.
  static UnitPreset Load(const std::string& name);
  static std::string ContentPath(const std::string& name);
  static const engine::FieldTable<UnitPreset>& JsonFields();
};

}  // namespace game
