#pragma once
// A list of stats. Names are unique in practice; every operation works on the first stat of
// a name.
//
// - AddStat(stat): a stat of that name takes the value (UpdateStat); otherwise a copy is
//   appended. UpdateStat does the same from the other side.
// - RemoveStat: removes the first stat of that name, if any.
// - GetStat(name): its value; an unknown name logs the error
//   "Attemp to get uninitialized stat {0}. Returned 0" and gives 0.
// - GetStats(incoming): its own list; the incoming stats are ignored.

#include <string>
#include <vector>

#include "game/units/IStats.h"

namespace game {

class Stats : public IStats {
 public:
  Stats() = default;
  explicit Stats(std::vector<Stat> list) : stats(std::move(list)) {}

  std::vector<Stat> stats;

  void AddStat(const Stat& stat) override;
  void UpdateStat(const Stat& stat);
  void UpdateStat(const std::string& name, float value) { UpdateStat(Stat(name, value)); }
  void RemoveStat(const Stat& stat);
  float GetStat(const std::string& name) const override;
  std::vector<Stat> GetStats(const std::vector<Stat>& incoming) const override { return stats; }

  // The first stat of that name, or null.
  const Stat* Find(const std::string& name) const;
  // The message an unknown name logs.
  static void LogUnknown(const std::string& name);
};

}  // namespace game
