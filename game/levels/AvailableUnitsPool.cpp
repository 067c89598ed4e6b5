/*
 * Keeps two saved lists of preset keys, researched and new, and answers presets by matching those
 * keys against the database. Each call reads the saved lists again, so the object holds no copy of
 * them that could go stale. A key joins the new list only while it is in neither, and researching
 * moves it across.
 */
#include "game/levels/AvailableUnitsPool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/levels/SavedKeyList.h"

namespace game {

namespace {
bool Contains(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

AvailableUnitsPool::AvailableUnitsPool(AllUnitsDatabase units, const PresetList& baseUnits) : _units(std::move(units)) {
  for (const auto& p : baseUnits)
    if (p) AddUnit(*p);
}

PresetList AvailableUnitsPool::Known(const std::string& prefKey) const {
  const std::vector<std::string> keys = SavedKeyList::Read(prefKey);
  PresetList out;
  // Walking the database gives its order, not the saved one, and skips saved keys that no preset
  // has.
  for (const auto& p : _units.Units)
    if (p && Contains(keys, p->key)) out.push_back(p);
  return out;
}

void AvailableUnitsPool::AddUnit(const UnitPreset& preset) {
  std::vector<std::string> keys = SavedKeyList::Read(ResearchedUnitsKey);
  if (Contains(keys, preset.key)) return;
  keys.push_back(preset.key);
  SavedKeyList::Write(ResearchedUnitsKey, keys);
}

void AvailableUnitsPool::AddNewUnit(const UnitPreset& preset) {
  std::vector<std::string> keys = SavedKeyList::Read(NewUnitsKey);
  if (Contains(keys, preset.key) || Contains(SavedKeyList::Read(ResearchedUnitsKey), preset.key)) return;
  keys.push_back(preset.key);
  SavedKeyList::Write(NewUnitsKey, keys);
}

void AvailableUnitsPool::ResearchNewUnits(const PresetList& list) {
  for (const auto& p : list) {
    if (!p) continue;
    std::vector<std::string> keys = SavedKeyList::Read(NewUnitsKey);
    auto it = std::find(keys.begin(), keys.end(), p->key);
    if (it == keys.end()) continue;
    // Added to the researched list first, so between the two writes the key is in both lists, not
    // in neither.
    AddUnit(*p);
    keys.erase(it);
    SavedKeyList::Write(NewUnitsKey, keys);
    engine::Debug::Log("Research unit " + p->key);
  }
}

}  // namespace game
