#pragma once
// A set of named stats one can add to and read by name.

#include <string>

#include "game/units/IStatsDecorator.h"

namespace game {

class IStats : public IStatsDecorator {
 public:
  virtual void AddStat(const Stat& stat) = 0;
  virtual float GetStat(const std::string& name) const = 0;
};

}  // namespace game
