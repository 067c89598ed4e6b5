/*
 * Reads weapon records from a JSON file into the database and looks them up by name. Loading fills
 * a local form first and hands it over only at the end, while a failed read empties the list.
 * Shipped keeps one shared copy and loads it again when the content path changes.
 */
#include "game/combat/weapons/WeaponsDatabase.h"

#include "engine/core/ContentRoot.h"
#include "engine/core/Debug.h"
#include "engine/json/FieldTable.h"
#include "engine/json/JsonReader.h"
#include "game/core/ContentFiles.h"

namespace game {

namespace {
// The file's form (the database itself holds events and is not copied).
struct WeaponsFile {
  std::vector<WeaponPreset> objectsList;
  static const engine::FieldTable<WeaponsFile>& JsonFields() {
    static const auto table = engine::FieldTable<WeaponsFile>().Field("objectsList", &WeaponsFile::objectsList);
    return table;
  }
};
}  // namespace

bool WeaponsDatabase::LoadFile(const std::string& path) {
  WeaponsFile read;
  std::string error;
  std::optional<engine::Json> json = engine::ReadJsonFile(path, &error);
  if (!json) engine::Debug::LogError(error);
  engine::JsonReader reader(path);
  if (json && !WeaponsFile::JsonFields().Read(*json, read, reader)) engine::Debug::LogError(reader.Error()->Text());
  if (!json || reader.Error()) {
    objectsList.clear();
    return false;
  }
  // The granted skills stay as written: the skills read them (a floor above this one).
  const engine::Json& list = (*json)["objectsList"];
  // Both lists run in file order, so one index pairs a parsed record with its raw JSON; the third
  // weapon's source ends in "objectsList[2].settingsForUnit".
  for (std::size_t i = 0; i < read.objectsList.size() && i < list.size(); ++i) {
    const engine::Json* settings = engine::JsonReader::Member(list[i], "settingsForUnit");
    const engine::Json* skills = settings ? engine::JsonReader::Member(*settings, "ActiveSkillContainers") : nullptr;
    if (!skills || skills->is_null()) continue;
    WeaponUnitSettings& unit = read.objectsList[i].settingsForUnit;
    unit.ActiveSkillContainersJson = *skills;
    unit.ActiveSkillContainersSource = path + ": objectsList[" + std::to_string(i) + "].settingsForUnit";
  }
  // Moved only after the loop has filled in the skills, and before OnLoaded, which so finds the
  // new records in place.
  objectsList = std::move(read.objectsList);
  OnLoaded(path);
  return true;
}

std::string WeaponsDatabase::DefaultContentPath() {
  return engine::ContentPath(ContentFiles::Weapons);
}

const WeaponsDatabase& WeaponsDatabase::Shipped() {
  static std::string path;
  static WeaponsDatabase database;
  if (const std::string now = DefaultContentPath(); now != path) {
    // Remembered before loading, so a file that fails is not read again on each call. A reload
    // replaces the records, so pointers got from Find do not outlive a change of path.
    path = now;
    database.LoadFile(path);
  }
  return database;
}

const WeaponPreset* WeaponsDatabase::Find(const std::string& name) const {
  // With duplicate names the first in file order wins.
  for (const WeaponPreset& preset : objectsList)
    if (preset.name == name) return &preset;
  return nullptr;
}

}  // namespace game
