#pragma once
// Something that turns a list of stats into another: a decorator of a unit's changeable
// stats (skills and passive effects add them for a while).

#include <vector>

#include "game/units/Stat.h"

namespace game {

class IStatsDecorator {
 public:
  virtual ~IStatsDecorator() = default;
  virtual std::vector<Stat> GetStats(const std::vector<Stat>& incoming) const = 0;
};

}  // namespace game
