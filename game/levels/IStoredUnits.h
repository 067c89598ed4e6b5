#pragma once
// The saved enemy sequence of the level being played ("storedUnitsForCurrentLevel", one
// preset key per enemy container in container order, repeats allowed), and the number of
// the level it was drawn for ("storedUnitsLevel").
// - Units: the database preset of every saved key in order; unknown keys are skipped (the
//   list is then shorter than the layout and the generator draws again).
// - Reset(): saves the empty list. AddUnit(p): appends p's key.
// - Level(): the saved level number, or none when the save has no number yet.

#include <optional>

#include "game/levels/IAvailableUnits.h"

namespace game {

class IStoredUnits {
 public:
  virtual ~IStoredUnits() = default;
  virtual PresetList Units() const = 0;
  virtual void Reset() = 0;
  virtual void AddUnit(const UnitPreset& preset) = 0;
  virtual std::optional<int> Level() const = 0;
  virtual void Level(int levelNumber) = 0;
};

}  // namespace game
