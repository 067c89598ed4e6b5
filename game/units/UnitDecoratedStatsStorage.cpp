/*
 * Answers stat queries by copying the defaults and folding them through the decorators, leaving
 * the defaults themselves unchanged.
 */
#include "game/units/UnitDecoratedStatsStorage.h"

#include <algorithm>

namespace game {

std::vector<Stat> UnitDecoratedStatsStorage::AllStats() const {
  std::vector<Stat> current = defaultStats.stats;
  // Order matters: on a base of 10, doubling and then adding 5 gives 25, the reverse gives 30.
  for (const auto& decorator : allStatsDecorators) current = decorator->GetStats(current);
  return current;
}

float UnitDecoratedStatsStorage::GetStat(const std::string& name) const {
  // Without decorators the defaults answer directly (no copy of the list).
  if (allStatsDecorators.empty()) return defaultStats.GetStat(name);
  // Each call rebuilds the list, so a caller that needs several stats does less work with one
  // AllStats() result.
  for (const Stat& s : AllStats())
    if (s.Name == name) return s.Value;
  Stats::LogUnknown(name);
  return 0;
}

void UnitDecoratedStatsStorage::AddDecoratorAtStart(std::shared_ptr<IStatsDecorator> decorator) {
  if (decorator) allStatsDecorators.insert(allStatsDecorators.begin(), std::move(decorator));
}

void UnitDecoratedStatsStorage::AddDecoratorAtEnd(std::shared_ptr<IStatsDecorator> decorator) {
  if (decorator) allStatsDecorators.push_back(std::move(decorator));
}

// Matches by pointer, so an equal but separate decorator is not removed.
void UnitDecoratedStatsStorage::RemoveDecorator(const std::shared_ptr<IStatsDecorator>& decorator) {
  auto it = std::find(allStatsDecorators.begin(), allStatsDecorators.end(), decorator);
  if (it != allStatsDecorators.end()) allStatsDecorators.erase(it);
}

}  // namespace game
