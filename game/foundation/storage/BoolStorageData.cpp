/*
 * Stores a bool through PlayerPrefs as an int, with false as the default unless the third
 * constructor is given another.
 */
#include "game/foundation/storage/BoolStorageData.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game {

BoolStorageData::BoolStorageData(std::string key) : StorageData(std::move(key), false, true) {}
BoolStorageData::BoolStorageData(std::string key, bool autoSave) : StorageData(std::move(key), false, autoSave) {}
BoolStorageData::BoolStorageData(std::string key, bool autoSave, bool defaultValue)
    : StorageData(std::move(key), defaultValue, autoSave) {}

void BoolStorageData::Init() {
  value = engine::PlayerPrefs::GetInt(datakey, defaultValue ? 1 : 0) != 0;
  // Marks the value as loaded; without it each Value() call would read the preferences again.
  StorageData::Init();
}

void BoolStorageData::Save() { engine::PlayerPrefs::SetInt(datakey, value ? 1 : 0); }

}  // namespace game
