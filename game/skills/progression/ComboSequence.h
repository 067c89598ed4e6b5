#pragma once
// The input hint of a skill on the details pane: a row of button presses, each a tap or a
// hold, with its icon and how many times in a row.
// Content: {"Combo": [{"Type": "Tap", "Icon": "button_attack", "Count": 3},
//                     {"Type": "Hold", "Icon": "button_web", "Count": 1}]}
// Type is written by name ("Tap", "Hold").

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"

namespace game {

enum class ComboItemType : int { Tap = 0, Hold = 1 };

// "Tap", "Hold"; the number in decimal for a value outside the list.
std::string ComboItemTypeText(ComboItemType type);
// The type named exactly `text`; false (out untouched) for any other text.
bool ParseComboItemType(std::string_view text, ComboItemType& out);

struct ComboItem {
  ComboItemType Type = ComboItemType::Tap;
  std::string Icon;  // sprite name
  int Count = 0;
};

struct ComboSequence {
  std::vector<ComboItem> Combo;

  // Reads the content form above into `out`; on an error the reader holds it.
  static bool Read(engine::JsonReader& reader, const engine::Json& node, ComboSequence& out);
};

}  // namespace game
