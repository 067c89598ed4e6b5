#pragma once
// What a unit may drop when it dies: a weighted table of rewards (a slot may hold none).
//
// Content (a unit preset's "loot"): {"arr": [cut points], "values": [reward or null, ...]}
// with one value per slot (arr + 1); a reward is {"type": "Coins" | "Gems", "count": n}.
// Read refuses, naming the file and path, cut points outside [0, 1] or out of order, a
// value count that does not fit the slots, an unknown type and a negative count.

#include <memory>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/foundation/utility/ValuesSplitter.h"
#include "game/meta/VarkonReward.h"

namespace game {

struct LootBox : ValuesSplitter<std::shared_ptr<const VarkonReward>> {
  static bool Read(const engine::Json& node, engine::JsonReader& reader, LootBox& out);
};

}  // namespace game
