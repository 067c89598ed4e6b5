/*
 * Picks the skill decoder for a hero skin and fills the table from JSON. LoadContent hands the
 * root node to Read, which fills a separate object and replaces this one only after both members
 * were read.
 */
#include "game/skills/progression/UnitsSkillsDictionary.h"

#include "game/skills/progression/SkillsContentJson.h"

namespace game {

const SkillsDecoderConfiguration& UnitsSkillsDictionary::GetDecoder(const std::string& skin) const {
  // The first match wins, so a second entry for the same skin has no effect. The returned
  // reference points into this object; don't keep it across a reload.
  for (const UnitSkillsDecoder& entry : skinDecoders)
    if (entry.skin == skin) return entry.decoder;
  return defaultDecoder;
}

namespace {

bool ReadDecoderMember(engine::JsonReader& reader, const engine::Json& node, const char* name,
                       SkillsDecoderConfiguration& out) {
  const engine::Json* value = engine::JsonReader::Member(node, name);
  // A missing or null member is not an error: out keeps the values it had, here those of a freshly
  // built object.
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(name);
  return SkillsDecoderConfiguration::Read(reader, *value, out);
}

}  // namespace

bool UnitsSkillsDictionary::Read(engine::JsonReader& reader, const engine::Json& node) {
  if (!node.is_object()) return reader.Fail("an object", &node);
  UnitsSkillsDictionary read;
  if (!ReadDecoderMember(reader, node, "defaultDecoder", read.defaultDecoder)) return false;
  if (!skills_json::ReadRecordList<UnitSkillsDecoder>(
          reader, node, "skinDecoders", read.skinDecoders,
          [](engine::JsonReader& r, const engine::Json& entry, UnitSkillsDecoder& item) {
            return skills_json::ReadOptional(r, entry, "skin", item.skin) &&
                   ReadDecoderMember(r, entry, "decoder", item.decoder);
          }))
    return false;
  *this = std::move(read);
  return true;
}

bool UnitsSkillsDictionary::LoadContent(const std::string& path) {
  return skills_json::LoadContentFile(
      path, [this](engine::JsonReader& reader, const engine::Json& root) { return Read(reader, root); });
}

}  // namespace game
