#pragma once
// The reward of each level from level 2 on; the last entry serves every later level
// (remote key "v2_LevelRewards").

#include <vector>

#include "engine/json/FieldTable.h"
#include "game/foundation/config/TunableSettings.h"

namespace game {

struct LevelRewardConfiguration : TunableSettings<LevelRewardConfiguration> {
  std::vector<int> Rewards;

  static const engine::FieldTable<LevelRewardConfiguration>& JsonFields();
};

}  // namespace game
