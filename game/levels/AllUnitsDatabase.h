#pragma once
// A list of enemy presets (every enemy that can be met, or those known from the start).
// A preset is named in saved data by its key (UnitPreset::key).

#include <memory>
#include <string>
#include <vector>

#include "game/assembly/UnitPreset.h"

namespace game {

struct AllUnitsDatabase {
  std::vector<std::shared_ptr<const UnitPreset>> Units;

  // The first preset with this key, or none.
  std::shared_ptr<const UnitPreset> Find(const std::string& key) const {
    for (const auto& p : Units)
      if (p && p->key == key) return p;
    return nullptr;
  }
};

}  // namespace game
