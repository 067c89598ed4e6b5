#pragma once
// The saved enemy sequence (IStoredUnits) under its storage key, with the level number it was
// drawn for under "storedUnitsLevel".

#include <string>

#include "game/levels/AllUnitsDatabase.h"
#include "game/levels/IStoredUnits.h"

namespace game {

class StoredUnits : public IStoredUnits {
 public:
  static constexpr const char* LevelKey = "storedUnitsLevel";

  StoredUnits(std::string storageKey, AllUnitsDatabase units)
      : _storageKey(std::move(storageKey)), _units(std::move(units)) {}
  const std::string& StorageKey() const { return _storageKey; }

  PresetList Units() const override;
  std::vector<std::string> UnitsKeys() const;
  void Reset() override;
  void AddUnit(const UnitPreset& preset) override;
  std::optional<int> Level() const override;
  void Level(int levelNumber) override;

 private:
  std::string _storageKey;
  AllUnitsDatabase _units;
};

}  // namespace game
