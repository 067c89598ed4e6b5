/*
 * Builds a changed copy of a stat list by matching operations to stats by name.
 */
#include "game/units/UpdateStatsDecorator.h"

namespace game {

std::vector<Stat> UpdateStatsDecorator::GetStats(const std::vector<Stat>& incoming) const {
  std::vector<Stat> out;
  out.reserve(incoming.size());
  for (const Stat& s : incoming) {
    float value = s.Value;
    for (const StatOperationModel& op : _operations) {
      if (op.name == s.Name) {
        value = op.DoOperation(value);
        // Later operations with the same name are ignored, so their order matters.
        break;
      }
    }
    out.emplace_back(s.Name, value);
  }
  return out;
}

}  // namespace game
