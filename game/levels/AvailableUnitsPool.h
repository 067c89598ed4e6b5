#pragma once
// The saved pools of enemy presets (IAvailableUnits) over the database of every preset.
// Making it researches every base preset, so they are known from the first start.

#include <string>

#include "game/levels/AllUnitsDatabase.h"
#include "game/levels/IAvailableUnits.h"

namespace game {

class AvailableUnitsPool : public IAvailableUnits {
 public:
  static constexpr const char* ResearchedUnitsKey = "ResearchedUnits";
  static constexpr const char* NewUnitsKey = "NewUnits";

  AvailableUnitsPool(AllUnitsDatabase units, const PresetList& baseUnits);

  PresetList Units() const override { return Known(ResearchedUnitsKey); }
  PresetList NewUnits() const override { return Known(NewUnitsKey); }
  bool HasNew() const override { return !NewUnits().empty(); }
  void AddUnit(const UnitPreset& preset) override;
  void AddNewUnit(const UnitPreset& preset) override;
  void ResearchNewUnits(const PresetList& list) override;

 private:
  PresetList Known(const std::string& prefKey) const;

  AllUnitsDatabase _units;
};

}  // namespace game
