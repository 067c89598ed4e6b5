#pragma once
// Rich-text markup split into runs of one style each.
//
// Tags (lower case, no spaces):
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   (quotes around the value allowed)
//   <b> ... </b>   <i> ... </i>   <size=n> ... </size>   (n a positive number)
//   <sprite=n>                                           (inline sprite n >= 0)
// Rules:
// - Tags nest; each closing tag ends the innermost open tag of its kind. Tags left open
//   run to the end of the text.
// - Anything that is not a well-formed tag of this list (an unknown tag, a bad value, a
//   closing tag with nothing open, a '<' without '>') is kept as literal text.
// - Neighbouring characters of the same style share one run; a sprite is a run of its
//   own with empty text. Newlines stay inside the text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextStyle {
  Color color = Color::white();
  float size = 32.0f;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  int sprite = -1;  // >= 0: an inline sprite, text empty
  bool isSprite() const { return sprite >= 0; }
};

struct RichText {
  static std::vector<TextRun> Parse(std::string_view markup, const TextStyle& base);
  // The characters a reader sees, without tags (a sprite adds nothing).
  static std::string Strip(std::string_view markup);
};

}  // namespace engine
