/*
 * Maps the JSON key "Rewards" to the reward list through one table built on first use.
 */
#include "game/levels/LevelRewardConfiguration.h"

namespace game {

const engine::FieldTable<LevelRewardConfiguration>& LevelRewardConfiguration::JsonFields() {
  static const auto table =
      engine::FieldTable<LevelRewardConfiguration>().Field("Rewards", &LevelRewardConfiguration::Rewards);
  return table;
}

}  // namespace game
