/*
 * Loads and saves text through EncryptedPrefs, with the constructor deciding whether loading
 * happens at once or on first access.
 */
#include "game/foundation/storage/StringStorageData.h"

#include "engine/prefs/EncryptedPrefs.h"

namespace game {

StringStorageData::StringStorageData(std::string key) : StorageData(std::move(key), std::string(), true) {
  // The base class is already built here, so Init can use datakey and defaultValue; an override in
  // a further derived class would not run.
  StringStorageData::Init();
}
StringStorageData::StringStorageData(std::string key, bool autoSave)
    : StorageData(std::move(key), std::string(), autoSave) {}
StringStorageData::StringStorageData(std::string key, bool autoSave, std::string defaultData)
    : StorageData(std::move(key), std::move(defaultData), autoSave) {}

void StringStorageData::Init() {
  value = engine::EncryptedPrefs::GetString(datakey, defaultValue);
  StorageData::Init();
}

void StringStorageData::Save() { engine::EncryptedPrefs::SetString(datakey, value); }

}  // namespace game
