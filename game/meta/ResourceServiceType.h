#pragma once
// The container ids of the four stores made at start-up.

namespace game {

enum class ResourceServiceType {
  Resources = 0,      // "_GLOBAL_V1": currencies, the level number, play counters
  Stats = 1,          // "_STATS_V1": the hero's rank, level and stats
  Skills = 2,         // "_SKILLS_V1": the level of every skill
  InternalStats = 3,  // "INNER_STATS_V1": the start-funnel counters
};

}  // namespace game
