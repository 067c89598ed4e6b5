#pragma once
// The level slot of a 1-based level number. The slots are walked once (every slot that is
// not RepeatOnly), then a repeating cycle of the slots that are not FirstPassOnly follows
// for ever. None when the number has no slot (an empty cycle, or fewer matches than asked).

#include <optional>

#include "game/levels/LevelsDatabase.h"

namespace game {

class ILevelsStructureProvider {
 public:
  virtual ~ILevelsStructureProvider() = default;
  virtual std::optional<LevelStructure> Get(int levelNumber) const = 0;
  // Slots of the first pass (not RepeatOnly) and of the cycle (not FirstPassOnly).
  virtual int FirstLoopLevelsCount() const = 0;
  virtual int SecondLoopLevelsCount() const = 0;
  // The number of slots in the list (AllLevels).
  virtual int SlotCount() const = 0;
};

}  // namespace game
