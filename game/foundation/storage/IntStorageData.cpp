/*
 * Loads and saves an int through EncryptedPrefs; the caller supplies the default, and the
 * preferences are read in Init, not in the constructor.
 */
#include "game/foundation/storage/IntStorageData.h"

#include "engine/prefs/EncryptedPrefs.h"

namespace game {

IntStorageData::IntStorageData(std::string key, int defaultValue, bool autoSave)
    : StorageData(std::move(key), defaultValue, autoSave) {}

void IntStorageData::Init() {
  value = engine::EncryptedPrefs::GetInt(datakey, defaultValue);
  StorageData::Init();
}

void IntStorageData::Save() { engine::EncryptedPrefs::SetInt(datakey, value); }

}  // namespace game
