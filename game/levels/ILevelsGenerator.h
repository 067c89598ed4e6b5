#pragma once
// Makes the level of a 1-based level number (rules in LevelsGenerator.h).

#include "game/levels/Level.h"

namespace game {

class ILevelsGenerator {
 public:
  virtual ~ILevelsGenerator() = default;
  virtual Level Generate(int levelNumber) = 0;
  // Debug mode: the waiting enemies of the stored sequence count as met and the sequence is
  // drawn again at every generation.
  virtual bool DebugEnabled() const { return false; }
  virtual void ResetStoredLevel() {}
};

}  // namespace game
