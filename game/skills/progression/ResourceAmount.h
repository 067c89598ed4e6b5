#pragma once
// An amount of one resource of the global store: its identifier ("softCoins") and the
// amount. Content: {"Name": "softCoins", "Value": 100}.

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

struct ResourceAmount {
  std::string Name;
  int Value = 0;

  static const engine::FieldTable<ResourceAmount>& JsonFields() {
    static const auto table = engine::FieldTable<ResourceAmount>()
                                  .Field("Name", &ResourceAmount::Name)
                                  .Field("Value", &ResourceAmount::Value);
    return table;
  }
};

}  // namespace game
