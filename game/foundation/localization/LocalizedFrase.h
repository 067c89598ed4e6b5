#pragma once
// A phrase the player reads: the English text (with an optional font) and a line per other
// language, each with its own text and optional font. Fonts are font names; "" is none.
//
// Text and font follow different rules:
// - GetValueByLang(l): English gives defaultStr. Otherwise the FIRST line of l decides: its
//   text when not empty, else defaultStr (later lines of l are never read); defaultStr when
//   no line names l.
// - GetFontByLang(l): for English, defaultFont when set; otherwise the font of the first line
//   of l that has one; otherwise the controller's per-language table
//   (LanguageController::FontOf), which gives none when there is no controller.
// The current language (LanguageController::Language) is read anew on every Value / Font.
//
// GetValue(args) fills the text with the arguments; a text that cannot be formatted with
// them (stray braces, more placeholders than arguments, a format that does not fit) is shown
// as written, with a warning naming the phrase. GetValue() without arguments never formats.
//
// Content form (ReadJson):
//   {"fraseKey": "play", "defaultStr": "Play", "defaultFont": "DejaVuSans",
//    "lines": [{"language": "Russian", "val": "...", "font": "DejaVuSerif"}, ...]}
// A language is a name of engine::SystemLanguage or its number. A line whose language is not
// known is skipped with a logged error; a member of the wrong kind makes the phrase unusable.

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/text/Format.h"
#include "game/foundation/localization/StringValue.h"

namespace engine {
class Text;
}

namespace game {

class LocalizedFrase {
 public:
  std::string fraseKey = "empty";
  std::string defaultStr;
  std::string defaultFont;
  std::vector<StringValue> lines;

  std::string GetValueByLang(engine::SystemLanguage l) const;
  std::string Value() const;
  // Value unchanged (no formatting).
  std::string GetValue() const { return Value(); }
  std::string GetValue(std::span<const engine::FormatArg> args) const;
  std::string GetValue(std::initializer_list<engine::FormatArg> args) const {
    return GetValue(std::span<const engine::FormatArg>(args.begin(), args.size()));
  }

  std::string GetFontByLang(engine::SystemLanguage l) const;
  std::string Font() const;

  bool HasLanguage(engine::SystemLanguage l) const;
  // Index of the first line naming l, or -1.
  int GetLanguageId(engine::SystemLanguage l) const;
  // Appends (val, l, no font) when the phrase lacks l.
  void AddLanguage(engine::SystemLanguage l, const std::string& val);
  // English sets defaultStr; another language replaces the text of its first line (adding
  // one when missing), keeping the line's font.
  void SetLangValue(engine::SystemLanguage l, const std::string& newValue);

  // Shows the phrase on `label` (its font too, when there is one) and returns the text;
  // "" without a label.
  std::string InitFrase(engine::Text* label) const;
  std::string InitFrase(engine::Text* label, std::span<const engine::FormatArg> args) const;

  // `pattern` filled with `args`; when it cannot be formatted, `pattern` as written and a
  // warning naming `what`.
  static std::string FormatText(const std::string& pattern, std::span<const engine::FormatArg> args,
                                std::string_view what);

  // Reads a phrase from content into `out` (see above). False when it is unusable: the
  // reader then holds the error and `out` is unchanged.
  static bool ReadJson(const engine::Json* node, LocalizedFrase& out, engine::JsonReader& reader);
  // A phrase file holding one phrase object; null (logged) when it cannot be used.
  static std::shared_ptr<LocalizedFrase> LoadFile(const std::string& path);
};

}  // namespace game
