#pragma once
// Which skill models each level of each upgradeable skill grants the hero (configuration
// asset; one per hero skin, chosen by UnitsSkillsDictionary).
//
// Models are named by their skill names, as the loadout knows them:
// "{key}_skill_{model type}" for active models ("Dodge_skill_EvadeSkillModel") and
// "{key}_passive_skill_{model type}" for passive ones. The hero's skill factories resolve
// the names against the hero's models.
//
// GetDecodedSkill(name, level): the first DecodedSkill of that name gives its
// SkillLevels[clamp(level - 1, 0, count - 1)]: levels 0 and 1 both give the first entry, a
// level beyond the list the last one. A skill without an entry, or with no levels, gives an
// empty storage (no models). GetActiveSkills / GetPassiveSkills are its two lists.
//
// Content:
//   {"DecodedSkills": [
//      {"Name": "Evasion", "SkillLevels": [
//         {"activeSkills": ["Dodge_skill_EvadeSkillModel"], "passiveSkills": []}]}]}

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/SkillName.h"

namespace game {

// The models one level of a skill grants.
struct DecodedSkillLevel {
  std::vector<std::string> activeSkills;
  std::vector<std::string> passiveSkills;
};

struct DecodedSkill {
  SkillName Name = SkillName::WebStrike;
  std::vector<DecodedSkillLevel> SkillLevels;  // entry i for level i + 1
};

class SkillsDecoderConfiguration {
 public:
  std::vector<DecodedSkill> DecodedSkills;

  DecodedSkillLevel GetDecodedSkill(SkillName name, int level) const;
  std::vector<std::string> GetActiveSkills(SkillName name, int level) const {
    return GetDecodedSkill(name, level).activeSkills;
  }
  std::vector<std::string> GetPassiveSkills(SkillName name, int level) const {
    return GetDecodedSkill(name, level).passiveSkills;
  }

  // Reads the content form above into a fresh decoder; on an error the reader holds it.
  static bool Read(engine::JsonReader& reader, const engine::Json& node, SkillsDecoderConfiguration& out);
};

}  // namespace game
