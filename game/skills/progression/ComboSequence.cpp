/*
 * Reads the button hints of a skill from JSON and converts the press type to and from its name.
 * ComboSequence::Read walks the "Combo" list and hands each entry to ReadComboItem, which parses
 * the type first, then the icon and count.
 */
#include "game/skills/progression/ComboSequence.h"

#include "game/skills/progression/SkillsContentJson.h"

namespace game {

std::string ComboItemTypeText(ComboItemType type) {
  switch (type) {
    case ComboItemType::Tap:
      return "Tap";
    case ComboItemType::Hold:
      return "Hold";
  }
  return std::to_string(static_cast<int>(type));
}

bool ParseComboItemType(std::string_view text, ComboItemType& out) {
  // Matching against ComboItemTypeText keeps both directions on one set of names; "tap" in lower
  // case fails.
  for (ComboItemType type : {ComboItemType::Tap, ComboItemType::Hold}) {
    if (ComboItemTypeText(type) == text) {
      out = type;
      return true;
    }
  }
  return false;
}

namespace {

bool ReadComboItem(engine::JsonReader& reader, const engine::Json& node, ComboItem& out) {
  // A missing or null Type keeps the default Tap; a number is refused, as is an unknown name.
  if (const engine::Json* type = engine::JsonReader::Member(node, "Type"); type && !type->is_null()) {
    auto scope = reader.EnterMember("Type");
    if (!type->is_string() || !ParseComboItemType(type->get_ref<const std::string&>(), out.Type))
      return reader.Fail("\"Tap\" or \"Hold\"", type);
  }
  return skills_json::ReadOptional(reader, node, "Icon", out.Icon) &&
         skills_json::ReadOptional(reader, node, "Count", out.Count);
}

}  // namespace

bool ComboSequence::Read(engine::JsonReader& reader, const engine::Json& node, ComboSequence& out) {
  if (!node.is_object()) return reader.Fail("an object", &node);
  return skills_json::ReadRecordList<ComboItem>(reader, node, "Combo", out.Combo, ReadComboItem);
}

}  // namespace game
