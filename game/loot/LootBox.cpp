/*
 * Parses a loot table from JSON into cut points and one reward per slot. Read checks the cut
 * points first, because their number fixes how many values must follow, then has ReadReward build
 * each slot. The first error ends the read, and the caller's box changes only on full success.
 */
#include "game/loot/LootBox.h"

namespace game {

namespace {

bool ReadReward(const engine::Json& node, engine::JsonReader& reader, std::shared_ptr<const VarkonReward>& out) {
  // A null is a valid slot that drops nothing, unlike a missing or malformed reward, which fails.
  if (node.is_null()) {
    out = nullptr;
    return true;
  }
  if (!node.is_object()) return reader.Fail("a reward object or null", &node);
  std::string type;
  int count = 0;
  {
    auto scope = reader.EnterMember("type");
    if (!reader.Read(engine::JsonReader::Member(node, "type"), type)) return false;
  }
  {
    auto scope = reader.EnterMember("count");
    const engine::Json* countNode = engine::JsonReader::Member(node, "count");
    if (!reader.Read(countNode, count)) return false;
    // A count of 0 passes. The count is checked before the type is matched, so with both wrong
    // only the count is reported.
    if (count < 0) return reader.Fail("a count of 0 or more", countNode);
  }
  if (type == "Coins") {
    out = std::make_shared<CoinsReward>(count);
  } else if (type == "Gems") {
    out = std::make_shared<GemsReward>(count);
  } else {
    auto scope = reader.EnterMember("type");
    return reader.Fail("\"Coins\" or \"Gems\"", engine::JsonReader::Member(node, "type"));
  }
  return true;
}

}  // namespace

bool LootBox::Read(const engine::Json& node, engine::JsonReader& reader, LootBox& out) {
  if (!node.is_object()) return reader.Fail("a loot table object", &node);
  LootBox box;
  {
    auto scope = reader.EnterMember("arr");
    const engine::Json* arr = engine::JsonReader::Member(node, "arr");
    if (!reader.Read(arr, box.arr)) return false;
    float last = 0;
    for (float p : box.arr) {
      // Starting from 0 also refuses negative points, and the negated test refuses NaN. Equal
      // neighbours pass, as in [0.5, 0.5].
      if (!(p >= last && p <= 1)) return reader.Fail("cut points in order within [0, 1]", arr);
      last = p;
    }
  }
  auto scope = reader.EnterMember("values");
  const engine::Json* values = engine::JsonReader::Member(node, "values");
  // Cut points [0.2, 0.7] make three slots, so exactly three values are needed.
  if (!values || !values->is_array() || values->size() != box.arr.size() + 1)
    return reader.Fail("an array of one reward (or null) per slot", values);
  box.values.clear();
  for (std::size_t i = 0; i < values->size(); ++i) {
    auto item = reader.EnterIndex(i);
    std::shared_ptr<const VarkonReward> reward;
    if (!ReadReward((*values)[i], reader, reward)) return false;
    box.values.push_back(std::move(reward));
  }
  // Counts the cut points, not the slots, and must stay in step with arr.
  box.arrCount = static_cast<int>(box.arr.size());
  out = std::move(box);
  return true;
}

}  // namespace game
