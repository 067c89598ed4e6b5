/*
 * Reads one skill's configuration from JSON and gives its display name. Read collects the members
 * in a local object, name first, then the plain fields, the levels, the unlocked skills and the
 * combo hint, and stops at the first failure with the error in the reader.
 */
#include "game/skills/progression/SkillConfiguration.h"

#include "game/foundation/localization/LocalizedFrasesDatabase.h"
#include "game/skills/progression/SkillsContentJson.h"

namespace game {

// Falls back to the text of Name when there is no phrase key, no database or no phrase under that
// key.
std::string SkillConfiguration::FullName(const LocalizedFrasesDatabase* phrases) const {
  if (!FullNameLocalized.empty() && phrases)
    if (auto phrase = phrases->GetFrase(FullNameLocalized)) return phrase->Value();
  return SkillNameText(Name);
}

bool SkillConfiguration::Read(engine::JsonReader& reader, const engine::Json& node, SkillConfiguration& out) {
  if (!node.is_object()) return reader.Fail("an object", &node);
  SkillConfiguration read;
  {
    // The block closes this scope before the next member, so later error paths do not carry
    // "Name".
    auto scope = reader.EnterMember("Name");
    if (!skills_json::ReadSkillName(reader, engine::JsonReader::Member(node, "Name"), read.Name)) return false;
  }
  using skills_json::ReadOptional;
  if (!ReadOptional(reader, node, "SkillPreviewImage", read.SkillPreviewImage) ||
      !ReadOptional(reader, node, "SkillPreviewVideoClip", read.SkillPreviewVideoClip) ||
      !ReadOptional(reader, node, "Sprite", read.Sprite) ||
      !ReadOptional(reader, node, "FullNameLocalized", read.FullNameLocalized) ||
      !ReadOptional(reader, node, "Description", read.Description) ||
      !ReadOptional(reader, node, "IsInitial", read.IsInitial))
    return false;
  if (!skills_json::ReadRecordList<SkillLevelConfiguration>(
          reader, node, "SkillLevels", read.SkillLevels,
          [](engine::JsonReader& r, const engine::Json& level, SkillLevelConfiguration& item) {
            return SkillLevelConfiguration::JsonFields().ReadFields(&level, item, r);
          }))
    return false;
  {
    auto scope = reader.EnterMember("UnlocksSkills");
    if (!skills_json::ReadSkillNames(reader, engine::JsonReader::Member(node, "UnlocksSkills"), read.UnlocksSkills))
      return false;
  }
  // A missing or null member leaves the sequence empty.
  if (const engine::Json* combo = engine::JsonReader::Member(node, "ComboSequence"); combo && !combo->is_null()) {
    auto scope = reader.EnterMember("ComboSequence");
    if (!ComboSequence::Read(reader, *combo, read.ComboSequence)) return false;
  }
  // Assigned only now, so a failed read leaves the caller's object as it was.
  out = std::move(read);
  return true;
}

}  // namespace game
