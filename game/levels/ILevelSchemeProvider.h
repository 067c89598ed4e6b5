#pragma once
// Chooses a shared layout for a slot without one of its own. With N layouts it tries at most
// N of them, the number itself first (index m mod N, 0 for a negative m), then each next one
// wrapping, and takes the first whose IsBoss equals `isBoss` and that may be chosen while new
// enemies wait (CanBeSelectedForNewCharacters, or no new enemies). None when none fits or
// there are no layouts.

#include <memory>

#include "game/levels/LevelScheme.h"

namespace game {

class ILevelSchemeProvider {
 public:
  virtual ~ILevelSchemeProvider() = default;
  virtual std::shared_ptr<const LevelScheme> Get(int number, bool hasNewEnemies, bool isBoss) const = 0;
};

}  // namespace game
