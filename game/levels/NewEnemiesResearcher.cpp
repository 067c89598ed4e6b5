/*
 * Answers a raised skill or a won level by unlocking the enemies of the first matching condition.
 */
#include "game/levels/NewEnemiesResearcher.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/assembly/UnitPreset.h"

namespace game {

void NewEnemiesResearcher::SkillExplored(SkillName skill, int level) {
  engine::Debug::Log(engine::Format("Level up skill:{0} {1}", SkillNameText(skill), level));
  // Levels are compared for equality, so a condition for level 2 is not met by a call with 3.
  for (const auto& condition : _conditions.SkillConditions)
    if (condition.skillName == skill && condition.SkillLevel == level) {
      AddNewEnemy(condition.NewUnits);
      return;
    }
}

void NewEnemiesResearcher::LevelComplete(int levelNumber) {
  // Must precede AddNewEnemy, whose Reset empties the stored sequence read here.
  _availableUnits->ResearchNewUnits(_storedUnits->Units());
  for (const auto& condition : _conditions.LevelConditions)
    if (condition.LevelNumber == levelNumber && !condition.NewUnits.empty()) {
      AddNewEnemy(condition.NewUnits);
      return;
    }
}

void NewEnemiesResearcher::AddNewEnemy(const PresetList& list) {
  _storedUnits->Reset();
  for (const auto& p : list)
    if (p) _availableUnits->AddNewUnit(*p);
  // Raised last, so listeners find the new units already added.
  NewEnemyAdded.Raise();
}

}  // namespace game
