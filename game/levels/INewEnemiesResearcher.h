#pragma once
// Unlocks enemy types when their skill or level condition is met.

#include "game/core/SkillName.h"

namespace game {

class INewEnemiesResearcher {
 public:
  virtual ~INewEnemiesResearcher() = default;
  virtual void SkillExplored(SkillName skill, int level) = 0;
  virtual void LevelComplete(int levelNumber) = 0;
};

}  // namespace game
