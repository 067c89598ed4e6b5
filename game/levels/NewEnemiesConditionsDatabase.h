#pragma once
// When new enemies are unlocked: on winning a level of a given number, or on raising a skill
// to a given level. Conditions are looked up in list order.

#include <memory>
#include <vector>

#include "game/core/SkillName.h"

namespace game {

struct UnitPreset;

struct NewEnemiesConditionsDatabase {
  struct LevelCondition {
    int LevelNumber = 0;
    std::vector<std::shared_ptr<const UnitPreset>> NewUnits;
  };
  struct SkillCondition {
    SkillName skillName{};
    int SkillLevel = 0;
    std::vector<std::shared_ptr<const UnitPreset>> NewUnits;
  };

  std::vector<LevelCondition> LevelConditions;
  std::vector<SkillCondition> SkillConditions;
};

}  // namespace game
