/*
 * Keeps the enemy sequence as preset keys in preferences and turns them back into presets on
 * demand; nothing is cached, so each call sees the saved state.
 */
#include "game/levels/StoredUnits.h"

#include "engine/prefs/EncryptedPrefs.h"
#include "game/levels/SavedKeyList.h"

namespace game {

std::vector<std::string> StoredUnits::UnitsKeys() const { return SavedKeyList::Read(_storageKey); }

PresetList StoredUnits::Units() const {
  PresetList out;
  for (const std::string& key : UnitsKeys())
    if (auto p = _units.Find(key)) out.push_back(std::move(p));
  return out;
}

void StoredUnits::Reset() { SavedKeyList::Write(_storageKey, {}); }

void StoredUnits::AddUnit(const UnitPreset& preset) {
  std::vector<std::string> keys = UnitsKeys();
  keys.push_back(preset.key);
  SavedKeyList::Write(_storageKey, keys);
}

std::optional<int> StoredUnits::Level() const {
  // Tells "never saved" apart from a saved 0.
  if (!engine::EncryptedPrefs::HasKey(LevelKey)) return std::nullopt;
  return engine::EncryptedPrefs::GetInt(LevelKey, 0);
}

void StoredUnits::Level(int levelNumber) { engine::EncryptedPrefs::SetInt(LevelKey, levelNumber); }

}  // namespace game
