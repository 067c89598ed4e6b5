/*
 * Loads and saves a float through EncryptedPrefs; both constructors fix the default at 0 and
 * differ only in autoSave, which the key-only one turns on.
 */
#include "game/foundation/storage/FloatStorageData.h"

#include "engine/prefs/EncryptedPrefs.h"

namespace game {

FloatStorageData::FloatStorageData(std::string key) : StorageData(std::move(key), 0.0f, true) {}
FloatStorageData::FloatStorageData(std::string key, bool autoSave) : StorageData(std::move(key), 0.0f, autoSave) {}

void FloatStorageData::Init() {
  value = engine::EncryptedPrefs::GetFloat(datakey, defaultValue);
  StorageData::Init();
}

void FloatStorageData::Save() { engine::EncryptedPrefs::SetFloat(datakey, value); }

}  // namespace game
