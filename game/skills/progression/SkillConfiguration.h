#pragma once
// One skill of the skill tree: its look on the tree and the details pane, its levels, the
// skills it opens (its children) and whether it is the root.
//
// Content (every member but Name may be left out):
//   {"Name": "Evasion", "IsInitial": true, "Sprite": "skill_evasion",
//    "SkillPreviewImage": "skill_evasion_preview", "SkillPreviewVideoClip": "",
//    "FullNameLocalized": "skill_evasion_name", "Description": "Dodge out of harm's way.",
//    "SkillLevels": [{}, {}], "UnlocksSkills": ["AirCombo", "WebStrike"],
//    "ComboSequence": {"Combo": [{"Type": "Hold", "Icon": "button_evade", "Count": 1}]}}
// Sprites and clips are names; FullNameLocalized is a phrase key ("" for none).

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/SkillName.h"
#include "game/skills/progression/ComboSequence.h"
#include "game/skills/progression/SkillLevelConfiguration.h"

namespace game {

class LocalizedFrasesDatabase;

struct SkillConfiguration {
  SkillName Name = SkillName::WebStrike;
  std::string SkillPreviewImage;
  std::string SkillPreviewVideoClip;
  std::string Sprite;
  std::string FullNameLocalized;
  std::string Description;
  std::vector<SkillLevelConfiguration> SkillLevels;
  std::vector<SkillName> UnlocksSkills;
  game::ComboSequence ComboSequence;
  bool IsInitial = false;

  // The skill's maximum level: the number of its levels.
  int MaxLevel() const { return static_cast<int>(SkillLevels.size()); }
  // The phrase's text when a phrase key is set and `phrases` has it, else the skill's name
  // ("Evasion").
  std::string FullName(const LocalizedFrasesDatabase* phrases) const;

  // Reads the content form above into a fresh record; on an error the reader holds it.
  static bool Read(engine::JsonReader& reader, const engine::Json& node, SkillConfiguration& out);
};

}  // namespace game
