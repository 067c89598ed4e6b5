#pragma once
// Health and changeable stats per unit level. Level n uses entry n - 1, clamped to the first
// and the last entry (levels 0 and below use the first).
//
// A table without entries cannot give a level: ForLevel then logs the error
// "LevelPumpingModel of {0} has no entries" (with the owner's name) and answers a minimal
// entry (health 1, no stats), so the unit is still made.

#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "game/units/Stat.h"

namespace game {

struct LevelStats {
  float baseHealth = 0;
  std::vector<Stat> baseStats;

  static const engine::FieldTable<LevelStats>& JsonFields();
};

struct LevelPumpingModel {
  std::vector<LevelStats> statsForEachLevel;

  LevelStats ForLevel(int level, const std::string& owner) const;

  static const engine::FieldTable<LevelPumpingModel>& JsonFields();
};

}  // namespace game
