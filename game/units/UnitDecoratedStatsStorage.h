#pragma once
// A unit's changeable stats: default values passed through an ordered list of decorators.
//
// - AllStats() / GetStats(): the defaults through every decorator in list order, each one
//   given the previous one's output (the incoming argument is ignored). Recomputed on every
//   read, so removing a decorator takes effect at once; read at hit time, not every frame.
// - GetStat(name): the first stat of that name in the decorated list; unknown names log
//   "Attemp to get uninitialized stat {0}. Returned 0" and give 0.
// - AddStat / RemoveStat change the defaults.
// - AddDecoratorAtStart puts a decorator first (applied first), AddDecoratorAtEnd last;
//   the same decorator may be in the list more than once; RemoveDecorator removes its first
//   occurrence. Null decorators are ignored.

#include <memory>
#include <string>
#include <vector>

#include "game/units/IStats.h"
#include "game/units/Stats.h"

namespace game {

class UnitDecoratedStatsStorage : public IStats {
 public:
  UnitDecoratedStatsStorage() = default;
  explicit UnitDecoratedStatsStorage(Stats defaults) : defaultStats(std::move(defaults)) {}

  Stats defaultStats;
  std::vector<std::shared_ptr<IStatsDecorator>> allStatsDecorators;

  std::vector<Stat> GetStats(const std::vector<Stat>& incoming) const override { return AllStats(); }
  std::vector<Stat> AllStats() const;
  float GetStat(const std::string& name) const override;
  void AddStat(const Stat& stat) override { defaultStats.AddStat(stat); }
  void RemoveStat(const Stat& stat) { defaultStats.RemoveStat(stat); }

  void AddDecoratorAtStart(std::shared_ptr<IStatsDecorator> decorator);
  void AddDecoratorAtEnd(std::shared_ptr<IStatsDecorator> decorator);
  void RemoveDecorator(const std::shared_ptr<IStatsDecorator>& decorator);
};

}  // namespace game
