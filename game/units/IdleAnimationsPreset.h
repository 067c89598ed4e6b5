#pragma once
// Idle clips by style: {"idles": [{"index": 0, "clip": "Idle"}, ...]}. The clip is a state
// name of the unit's animator preset.

#include <string>
#include <vector>

#include "engine/json/FieldTable.h"

namespace game {

struct IdleAnimations {
  int index = 0;
  std::string clip;

  static const engine::FieldTable<IdleAnimations>& JsonFields() {
    static const auto table =
        engine::FieldTable<IdleAnimations>().Field("index", &IdleAnimations::index).Field("clip", &IdleAnimations::clip);
    return table;
  }
};

struct IdleAnimationsPreset {
  std::vector<IdleAnimations> idles;

  static const engine::FieldTable<IdleAnimationsPreset>& JsonFields() {
    static const auto table = engine::FieldTable<IdleAnimationsPreset>().Field("idles", &IdleAnimationsPreset::idles);
    return table;
  }
};

}  // namespace game
