#include "game/combat/weapons/WeaponsDatabase.h"

#include "engine/core/ContentRoot.h"
#include "engine/json/FieldTable.h"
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
  if (!engine::LoadJsonRecord(path, read)) {
    objectsList.clear();
    return false;
  }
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
    path = now;
    database.LoadFile(path);
  }
  return database;
}

const WeaponPreset* WeaponsDatabase::Find(const std::string& name) const {
  for (const WeaponPreset& preset : objectsList)
    if (preset.name == name) return &preset;
  return nullptr;
}

}  // namespace game
