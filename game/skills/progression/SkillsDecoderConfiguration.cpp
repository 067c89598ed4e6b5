/*
 * Finds the models that a skill's level grants, and reads that table from JSON. Reading goes from
 * the decoder to its skills to their levels, each through ReadRecordList, and one error anywhere
 * fails the whole read.
 */
#include "game/skills/progression/SkillsDecoderConfiguration.h"

#include <algorithm>

#include "game/skills/progression/SkillsContentJson.h"

namespace game {

DecodedSkillLevel SkillsDecoderConfiguration::GetDecodedSkill(SkillName name, int level) const {
  for (const DecodedSkill& skill : DecodedSkills) {
    if (skill.Name != name) continue;
    // Without this test `last` would be -1, and clamp requires its lower bound not to exceed the
    // upper one.
    if (skill.SkillLevels.empty()) return {};
    const int last = static_cast<int>(skill.SkillLevels.size()) - 1;
    // With three entries, level 0 gives max(-1, 0) = entry 0, level 2 gives entry 1 and level 7
    // gives entry 2.
    return skill.SkillLevels[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
  }
  return {};
}

namespace {

bool ReadLevel(engine::JsonReader& reader, const engine::Json& node, DecodedSkillLevel& out) {
  return skills_json::ReadOptional(reader, node, "activeSkills", out.activeSkills) &&
         skills_json::ReadOptional(reader, node, "passiveSkills", out.passiveSkills);
}

bool ReadDecodedSkill(engine::JsonReader& reader, const engine::Json& node, DecodedSkill& out) {
  {
    auto scope = reader.EnterMember("Name");
    // The name is required, while a missing "SkillLevels" reads as an empty list.
    if (!skills_json::ReadSkillName(reader, engine::JsonReader::Member(node, "Name"), out.Name)) return false;
  }
  return skills_json::ReadRecordList<DecodedSkillLevel>(reader, node, "SkillLevels", out.SkillLevels, ReadLevel);
}

}  // namespace

bool SkillsDecoderConfiguration::Read(engine::JsonReader& reader, const engine::Json& node,
                                      SkillsDecoderConfiguration& out) {
  if (!node.is_object()) return reader.Fail("an object", &node);
  SkillsDecoderConfiguration read;
  if (!skills_json::ReadRecordList<DecodedSkill>(reader, node, "DecodedSkills", read.DecodedSkills, ReadDecodedSkill))
    return false;
  out = std::move(read);
  return true;
}

}  // namespace game
