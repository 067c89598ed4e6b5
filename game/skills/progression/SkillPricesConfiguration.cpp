/*
 * Reads, writes and looks up the list of level prices per skill. Remote data and the content file
 * share ReadEntry but differ in how they treat a bad entry: Node(node) drops it and keeps the
 * rest, while LoadContent rejects the whole file. Both collect into a local list and replace
 * SkillLevelPrices at the end, so a refused input leaves the previous prices in force.
 */
#include "game/skills/progression/SkillPricesConfiguration.h"

#include <cstdint>
#include <limits>

#include "game/skills/progression/SkillsContentJson.h"

namespace game {

const engine::FieldTable<SkillLevelPrice>& SkillLevelPrice::JsonFields() {
  static const auto table = engine::FieldTable<SkillLevelPrice>().Field("LevelPrices", &SkillLevelPrice::LevelPrices);
  return table;
}

// The pointer leads into SkillLevelPrices, so it must not be kept across a reload that replaces
// the list.
const SkillLevelPrice* SkillPricesConfiguration::GetPrices(SkillName name) const {
  for (const SkillLevelPrice& entry : SkillLevelPrices)
    if (entry.SkillName == name) return &entry;
  return nullptr;
}

// "Skill" is added by hand because the field table covers LevelPrices only; ReadEntry reads it by
// hand in the same way.
engine::Json SkillPricesConfiguration::Node() const {
  engine::Json out = engine::Json::array();
  for (const SkillLevelPrice& entry : SkillLevelPrices) {
    engine::Json item = entry.Node();
    item["Skill"] = SkillNameText(entry.SkillName);
    out.push_back(std::move(item));
  }
  return out;
}

// Fills a local entry and moves it out last, so `out` is untouched on failure.
bool SkillPricesConfiguration::ReadEntry(engine::JsonReader& reader, const engine::Json& node, SkillLevelPrice& out) {
  if (!node.is_object()) return reader.Fail("an object", &node);
  SkillLevelPrice entry;
  {
    auto scope = reader.EnterMember("Skill");
    if (!skills_json::ReadSkillName(reader, engine::JsonReader::Member(node, "Skill"), entry.SkillName)) return false;
  }
  // Prices are whole coin amounts: a fraction, a negative number or a number beyond the int
  // range is refused here rather than truncated, clamped or read as a refund.
  if (const engine::Json* prices = engine::JsonReader::Member(node, "LevelPrices"); prices && prices->is_array()) {
    auto scope = reader.EnterMember("LevelPrices");
    for (std::size_t i = 0; i < prices->size(); ++i) {
      const engine::Json& price = (*prices)[i];
      // Unsigned and signed numbers are tested in their own 64-bit type before any narrowing:
      // 2147483647 passes, 2147483648 and -1 do not.
      const bool whole = price.is_number_unsigned() ? price.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                                    : price.is_number_integer() && price.get<std::int64_t>() >= 0 &&
                                                          price.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (!whole) {
        auto index = reader.EnterIndex(i);
        return reader.Fail("a whole number of coins from 0 up", &price);
      }
    }
  }
  if (!SkillLevelPrice::JsonFields().Read(node, entry, reader, TunableFilter())) return false;
  out = std::move(entry);
  return true;
}

bool SkillPricesConfiguration::Node(const engine::Json& node) {
  if (!node.is_array()) {
    WarnParseError(typeid(*this),
                   std::string("expected an array of skill prices, found ") + engine::JsonKindName(&node));
    return false;
  }
  std::vector<SkillLevelPrice> kept;
  for (std::size_t i = 0; i < node.size(); ++i) {
    // A reader holds the error of what it read, so each entry gets a fresh one and a dropped entry
    // does not mark the next.
    engine::JsonReader reader;
    auto index = reader.EnterIndex(i);
    SkillLevelPrice entry;
    if (!ReadEntry(reader, node[i], entry)) {
      WarnParseError(typeid(*this), reader.Error()->Text() + "; the entry is dropped");
      continue;
    }
    kept.push_back(std::move(entry));
  }
  if (kept.empty()) {
    WarnParseError(typeid(*this), "no usable skill price in the data; the previous prices stay");
    return false;
  }
  SkillLevelPrices = std::move(kept);
  return true;
}

// The first bad entry ends the read. Unlike remote data, an empty array is accepted here and
// empties the list.
bool SkillPricesConfiguration::LoadContent(const std::string& path) {
  return skills_json::LoadContentFile(path, [this](engine::JsonReader& reader, const engine::Json& root) {
    if (!root.is_array()) return reader.Fail("an array of skill prices", &root);
    std::vector<SkillLevelPrice> read;
    for (std::size_t i = 0; i < root.size(); ++i) {
      auto index = reader.EnterIndex(i);
      SkillLevelPrice entry;
      if (!ReadEntry(reader, root[i], entry)) return false;
      read.push_back(std::move(entry));
    }
    SkillLevelPrices = std::move(read);
    return true;
  });
}

}  // namespace game
