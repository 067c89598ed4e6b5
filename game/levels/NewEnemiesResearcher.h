#pragma once
// Least form: logs "Level up skill:{0} {1}" for a skill level-up; no conditions exist yet,
// so nothing is unlocked.

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/levels/IAvailableUnits.h"
#include "game/levels/INewEnemiesResearcher.h"
#include "game/levels/IStoredUnits.h"

namespace game {

class NewEnemiesResearcher : public INewEnemiesResearcher {
 public:
  NewEnemiesResearcher(IStoredUnits& storedUnits, IAvailableUnits& availableUnits)
      : _storedUnits(&storedUnits), _availableUnits(&availableUnits) {}

  void SkillExplored(SkillName skill, int level) override {
    engine::Debug::Log(engine::Format("Level up skill:{0} {1}", SkillNameText(skill), level));
  }
  void LevelComplete(int levelNumber) override {}

 private:
  IStoredUnits* _storedUnits;
  IAvailableUnits* _availableUnits;
};

}  // namespace game
