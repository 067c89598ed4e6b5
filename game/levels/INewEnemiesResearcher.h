#pragma once
// Unlocks enemy presets when their level or skill condition is met.
// - LevelComplete(n) (the level just won, before its number is raised): the presets of the
//   won level's sequence that were new become researched; then the first level condition
//   with LevelNumber n and a non-empty list unlocks its presets.
// - SkillExplored(skill, level): logs "Level up skill:{0} {1}"; the first skill condition
//   matching both unlocks its presets, even an empty list.
// Unlocking resets the stored sequence (the current level is drawn again, meeting the new
// presets), adds each preset as new and raises NewEnemyAdded.

#include "engine/core/Event.h"
#include "game/core/SkillName.h"

namespace game {

class INewEnemiesResearcher {
 public:
  virtual ~INewEnemiesResearcher() = default;
  virtual void SkillExplored(SkillName skill, int level) = 0;
  virtual void LevelComplete(int levelNumber) = 0;
  engine::Event<> NewEnemyAdded;
};

}  // namespace game
