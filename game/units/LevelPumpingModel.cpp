/*
 * Maps the level tables to JSON and picks a unit's entry by level, returning a copy the caller may
 * change without touching the table.
 */
#include "game/units/LevelPumpingModel.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace game {

const engine::FieldTable<LevelStats>& LevelStats::JsonFields() {
  static const auto table = engine::FieldTable<LevelStats>()
                                .Field("baseHealth", &LevelStats::baseHealth)
                                .Field("baseStats", &LevelStats::baseStats);
  return table;
}

const engine::FieldTable<LevelPumpingModel>& LevelPumpingModel::JsonFields() {
  static const auto table =
      engine::FieldTable<LevelPumpingModel>().Field("statsForEachLevel", &LevelPumpingModel::statsForEachLevel);
  return table;
}

LevelStats LevelPumpingModel::ForLevel(int level, const std::string& owner) const {
  if (statsForEachLevel.empty()) {
    engine::Debug::LogError(engine::Format("LevelPumpingModel of {0} has no entries", owner));
    LevelStats minimal;
    // LevelStats starts with baseHealth 0, so the fallback has to set 1 itself.
    minimal.baseHealth = 1;
    return minimal;
  }
  // With three entries, level 0 gives -1 and is raised to 0, level 2 gives 1, and level 9 gives 8
  // and is lowered to 2.
  int index = level - 1;
  if (index < 0) index = 0;
  if (index >= static_cast<int>(statsForEachLevel.size())) index = static_cast<int>(statsForEachLevel.size()) - 1;
  return statsForEachLevel[index];
}

}  // namespace game
