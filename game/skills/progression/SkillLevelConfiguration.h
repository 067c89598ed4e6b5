#pragma once
// One level of a skill in the skill tree. The rules count the entries only (their number is
// the skill's maximum level); the values are what the details pane shows.
// Content (every member may be left out):
//   {"SkillStats": [{"Name": "baseDamage", "Value": 2}],
//    "RequiredResources": [{"Name": "expToken", "Value": 1}],
//    "Price": {"Name": "softCoins", "Value": 100}, "UpgradeBonus": 0}

#include <vector>

#include "engine/json/FieldTable.h"
#include "game/skills/progression/ResourceAmount.h"
#include "game/skills/progression/StatsConfiguration.h"

namespace game {

struct SkillLevelConfiguration {
  std::vector<StatsConfiguration> SkillStats;
  std::vector<ResourceAmount> RequiredResources;
  ResourceAmount Price;
  int UpgradeBonus = 0;

  static const engine::FieldTable<SkillLevelConfiguration>& JsonFields() {
    static const auto table = engine::FieldTable<SkillLevelConfiguration>()
                                  .Field("SkillStats", &SkillLevelConfiguration::SkillStats)
                                  .Field("RequiredResources", &SkillLevelConfiguration::RequiredResources)
                                  .Field("Price", &SkillLevelConfiguration::Price)
                                  .Field("UpgradeBonus", &SkillLevelConfiguration::UpgradeBonus);
    return table;
  }
};

}  // namespace game
