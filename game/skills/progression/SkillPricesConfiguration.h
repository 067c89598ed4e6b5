#pragma once
// The soft-coin price of every skill level (the configuration field
// "SkillPricesConfiguration"; remote key "v2_SkillPricesConfiguration").
//
// LevelPrices[i] of a skill is the price of raising it from level i to level i + 1.
// GetPrices(name) is the first entry of that skill (null when none): a skill listed twice
// keeps its first prices.
//
// JSON form (the content file and the remote value alike):
//   [{"Skill": "Evasion", "LevelPrices": [100, 250]}, {"Skill": "AirCombo", ...}]
// Each entry reads "LevelPrices" by the tunable-settings rules (absent is an empty list) and
// "Skill" by name. Node() writes the same form: each entry's tunable object plus "Skill".
//
// Applying remote JSON (Node(node), ParseData(text)):
// - text that is not JSON, or a value that is not an array, is refused with the warning
//   "Error while parse remote data in game::SkillPricesConfiguration ..." and the previous
//   list stays;
// - an entry that is not an object, whose "Skill" is not a skill's name, or whose
//   "LevelPrices" is not an array of whole numbers from 0 up, is dropped with that warning
//   (naming the entry's JSON path); the other entries are kept, in order;
// - the list is replaced by the kept entries; when none is kept (an empty array, or every
//   entry dropped) the previous list stays, so bad remote data never leaves every skill
//   without a price.
// Reading the content file is stricter: any such problem rejects the whole file (one error
// naming the file, the JSON path and what was expected) and the previous list stays.

#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/foundation/config/AbstractTunableSettings.h"
#include "game/foundation/config/TunableSettings.h"
#include "game/core/SkillName.h"

namespace game {

struct SkillLevelPrice : TunableSettings<SkillLevelPrice> {
  game::SkillName SkillName = game::SkillName::WebStrike;
  std::vector<int> LevelPrices;

  // The tunable fields: "LevelPrices" (the skill is written and read as "Skill" by the list).
  static const engine::FieldTable<SkillLevelPrice>& JsonFields();
};

class SkillPricesConfiguration : public AbstractTunableSettings {
 public:
  std::vector<SkillLevelPrice> SkillLevelPrices;

  const SkillLevelPrice* GetPrices(SkillName name) const;

  engine::Json Node() const override;
  bool Node(const engine::Json& node) override;
  using AbstractTunableSettings::ParseData;

  // The configuration field's content file (the JSON form above, comments allowed).
  bool LoadContent(const std::string& path);

 private:
  // One entry with the reader's path rules; false (the reader holding why) when malformed.
  static bool ReadEntry(engine::JsonReader& reader, const engine::Json& node, SkillLevelPrice& out);
};

}  // namespace game
