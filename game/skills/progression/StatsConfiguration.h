#pragma once
// One stat a skill level grants: the stat's name (as the unit stats name it, "baseDamage")
// and its amount. Content: {"Name": "baseDamage", "Value": 2}.

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

struct StatsConfiguration {
  std::string Name;
  int Value = 0;

  static const engine::FieldTable<StatsConfiguration>& JsonFields() {
    static const auto table = engine::FieldTable<StatsConfiguration>()
                                  .Field("Name", &StatsConfiguration::Name)
                                  .Field("Value", &StatsConfiguration::Value);
    return table;
  }
};

}  // namespace game
