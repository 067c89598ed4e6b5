#pragma once
// One named float stat ("critChance" 0.1). Stored by value everywhere, so a stat read from
// content is never shared between units.

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

struct Stat {
  std::string Name;
  float Value = 0;

  Stat() = default;
  Stat(std::string name, float value) : Name(std::move(name)), Value(value) {}

  static const engine::FieldTable<Stat>& JsonFields() {
    static const auto table = engine::FieldTable<Stat>().Field("Name", &Stat::Name).Field("Value", &Stat::Value);
    return table;
  }
};

}  // namespace game
