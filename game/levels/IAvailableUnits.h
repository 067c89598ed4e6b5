#pragma once
// The enemy presets open to level generation, kept as two saved key lists:
// "ResearchedUnits" (met, or known from the start) and "NewUnits" (unlocked, waiting to be
// met). Units/NewUnits answer the database's presets (database order) whose key is in the
// list, a new list each call; HasNew: some preset is waiting.
// - AddUnit(p): into "ResearchedUnits" unless there.
// - AddNewUnit(p): into "NewUnits" unless in either list.
// - ResearchNewUnits(list): every preset of `list` that is new becomes researched (its first
//   occurrence leaves "NewUnits"), logging "Research unit " + key.

#include <memory>
#include <vector>

namespace game {

struct UnitPreset;
using PresetList = std::vector<std::shared_ptr<const UnitPreset>>;

class IAvailableUnits {
 public:
  virtual ~IAvailableUnits() = default;
  virtual PresetList Units() const = 0;
  virtual PresetList NewUnits() const = 0;
  virtual bool HasNew() const = 0;
  virtual void AddUnit(const UnitPreset& preset) = 0;
  virtual void AddNewUnit(const UnitPreset& preset) = 0;
  virtual void ResearchNewUnits(const PresetList& list) = 0;
};

}  // namespace game
