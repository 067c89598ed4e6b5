#pragma once
// Makes the level of a level number.

#include "game/levels/Level.h"

namespace game {

class ILevelsGenerator {
 public:
  virtual ~ILevelsGenerator() = default;
  virtual Level Generate(int levelNumber) = 0;
};

}  // namespace game
