/*
 * Fills a unit record from its JSON file in two passes. The plain fields go through the field
 * table first; then loot, weapons, stages and skills, which need name lookups or readers of their
 * own, are picked by hand out of a second parse of the same file. In that second pass a bad part
 * is logged with its path and left out while reading mostly goes on, and the result turns false.
 * Load builds on this and hands back the record whatever the outcome.
 */
#include "game/assembly/UnitPreset.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"
#include "game/combat/weapons/WeaponsDatabase.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/text/Format.h"
#include "game/skills/ActiveSkillContainerJson.h"
#include "game/skills/passive/PassiveSkillModelCatalogue.h"
#include "game/skills/stages/UnitStagesModel.h"

namespace game {

bool UnitPreset::ParseData(const std::string& data) {
  std::string error;
  if (engine::ParseJson(data, &error)) return true;
  engine::Debug::LogWarning(engine::Format("Error while parse remote data in {0} {1}", "UnitPreset", error));
  return false;
}

std::string UnitPreset::ContentPath(const std::string& name) {
  return engine::ContentPath(std::string(ContentFiles::UnitPresets) + "/" + name + ".json");
}

// The table pass comes first, and its failure ends the load before the hand-read parts are
// touched, so loot, weapons and skills then keep what they held before the call.
bool UnitPreset::LoadContent(const std::string& path) {
  if (!engine::LoadJsonRecord(path, *this)) return false;
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  // The node points into json, which therefore has to live until the active skills at the end have
  // been read.
  const engine::Json* skillsNode = json ? engine::JsonReader::Member(*json, "skills") : nullptr;
  // Both skill lists below are appended to, so without this reset a second load into the same
  // record would add to the former loadout. It also drops the former stages.
  skills = SkillsList{};
  bool all = true;
  loot = nullptr;
  if (const engine::Json* lootNode = json ? engine::JsonReader::Member(*json, "loot") : nullptr;
      lootNode && !lootNode->is_null()) {
    // The reader is given the file and steps into the member so that its errors tell where they
    // arose. The scope needs a named variable, since an unnamed one would end on the same line.
    engine::JsonReader reader(path);
    auto scope = reader.EnterMember("loot");
    auto box = std::make_shared<LootBox>();
    // The box is filled apart and handed over only on success, so a half-read box never becomes
    // the unit's loot and a failure leaves it null.
    if (LootBox::Read(*lootNode, reader, *box)) {
      loot = std::move(box);
    } else {
      engine::Debug::LogError(reader.Error() ? reader.Error()->Text() : path + ": bad loot");
      all = false;
    }
  }
  weapons.clear();
  if (const engine::Json* weaponsNode = json ? engine::JsonReader::Member(*json, "weapons") : nullptr;
      weaponsNode && !weaponsNode->is_null()) {
    engine::JsonReader reader(path);
    auto scope = reader.EnterMember("weapons");
    std::vector<std::string> names;
    if (!reader.Read(weaponsNode, names)) {
      engine::Debug::LogError(reader.Error()->Text());
      all = false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The database entry is copied into the record, in list order. A name listed twice gives two
      // weapons.
      if (const WeaponPreset* weapon = WeaponsDatabase::Shipped().Find(names[i])) {
        weapons.push_back(*weapon);
        continue;
      }
      // The index is entered only for a name that was not found, so that the message points at
      // that very item of the list.
      auto item = reader.EnterIndex(i);
      engine::Debug::LogError(path + ": " + reader.Path() + ": expected the name of a weapon of " +
                              WeaponsDatabase::DefaultContentPath() + ", found " + names[i]);
      all = false;
    }
  }
  if (const engine::Json* stagesNode = json ? engine::JsonReader::Member(*json, "stages") : nullptr;
      stagesNode && !stagesNode->is_null()) {
    engine::JsonReader reader(path);
    auto scope = reader.EnterMember("stages");
    auto stages = std::make_shared<std::vector<UnitStage>>();
    if (UnitStagesModel::ReadStages(*stagesNode, reader, *stages)) {
      // Stages live inside the skills list but are a member of the file's root. They are set
      // before the skills node is checked, so a preset with stages and no skills still gets them.
      skills.stages = stages;
    } else {
      engine::Debug::LogError(reader.Error() ? reader.Error()->Text() : path + ": bad stages");
      all = false;
    }
  }
  // A preset without skills is valid. The result still tells whether loot, weapons or stages went
  // wrong above.
  if (!skillsNode || skillsNode->is_null()) return all;
  if (const engine::Json* passive = engine::JsonReader::Member(*skillsNode, "passiveSkills");
      passive && !passive->is_null()) {
    engine::JsonReader reader(path);
    auto s1 = reader.EnterMember("skills");
    auto s2 = reader.EnterMember("passiveSkills");
    std::vector<std::string> names;
    if (!reader.Read(passive, names)) {
      engine::Debug::LogError(reader.Error()->Text());
      all = false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      // An unknown name costs only itself: of three names with the second unknown, two models are
      // kept and the result is false.
      if (auto model = PassiveSkillModelCatalogue::Default()->FindModel(names[i])) {
        skills.passiveSkills.push_back(model);
      } else {
        auto item = reader.EnterIndex(i);
        engine::Debug::LogError(path + ": " + reader.Path() + ": expected the name of a passive skill model, found " +
                                names[i]);
        all = false;
      }
    }
  }
  const engine::Json* active = engine::JsonReader::Member(*skillsNode, "activeSkills");
  if (!active || active->is_null()) return all;
  engine::JsonReader reader(path);
  // With no array there are no entries to try, so the load ends here. The passive skills, stages,
  // weapons and loot read so far stay in the record.
  if (!active->is_array()) {
    auto scope = reader.EnterMember("skills");
    auto inner = reader.EnterMember("activeSkills");
    reader.Fail("an array of loadout entries", active);
    engine::Debug::LogError(reader.Error()->Text());
    return false;
  }
  for (std::size_t i = 0; i < active->size(); ++i) {
    // Each entry has its own reader, so the error logged for it cannot be one left by an earlier
    // entry.
    engine::JsonReader entryReader(path);
    auto s1 = entryReader.EnterMember("skills");
    auto s2 = entryReader.EnterMember("activeSkills");
    auto s3 = entryReader.EnterIndex(i);
    ActiveSkillContainer container;
    if (!ActiveSkillContainerJson::Read((*active)[i], entryReader, container)) {
      engine::Debug::LogError(entryReader.Error() ? entryReader.Error()->Text() : path + ": bad loadout entry");
      all = false;
      continue;
    }
    // Left-out entries leave no gap: when entry 1 of 0, 1 and 2 is bad, entry 2 of the file lands
    // at index 1 here.
    skills.activeSkills.push_back(std::move(container));
  }
  return all;
}

UnitPreset UnitPreset::Load(const std::string& name) {
  UnitPreset preset;
  // The result is not passed on, so a caller who must know whether the file was good has to call
  // LoadContent itself.
  preset.LoadContent(ContentPath(name));
  preset.name = name;
  return preset;
}

const engine::FieldTable<UnitPreset>& UnitPreset::JsonFields() {
  // Built on the first call and shared by the later ones. Skills, stages, loot and weapons are
  // absent because LoadContent reads them by hand, and name because Load sets it; a new plain
  // field is read only once it is listed here.
  static const auto table = engine::FieldTable<UnitPreset>()
                                .Field("key", &UnitPreset::key)
                                .Field("unitName", &UnitPreset::unitName)
                                .Field("objectTemplate", &UnitPreset::objectTemplate)
                                .Field("unitType", &UnitPreset::unitType)
                                .Field("isBoss", &UnitPreset::isBoss)
                                .Field("idleStyle", &UnitPreset::idleStyle)
                                .Field("idleSpecial", &UnitPreset::idleSpecial)
                                .Field("moveStyle", &UnitPreset::moveStyle)
                                .Field("skinSize", &UnitPreset::skinSize)
                                .Field("movement", &UnitPreset::movement)
                                .Field("stats", &UnitPreset::stats)
                                .Field("skin", &UnitPreset::skin)
                                .Field("changableStats", &UnitPreset::changableStats)
                                .Field("behaviour", &UnitPreset::behaviour);
  return table;
}

}  // namespace game
