/*
 * Resolves a phrase's text and font for a language and reads phrases from JSON. Value and Font ask
 * LanguageController for the current language and pass it to the ByLang lookups; GetValue with
 * arguments sends the text on through FormatText, and InitFrase puts text and font on a label.
 * English text lives in defaultStr rather than in lines, so the lookups and editing methods treat
 * it apart. LoadFile parses a file and leaves the rest to ReadJson.
 */
#include "game/foundation/localization/LocalizedFrase.h"

#include "engine/core/Debug.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/foundation/localization/LanguageController.h"

namespace game {

using engine::SystemLanguage;

namespace {

// The result points into `lines`, so it must not be used after the vector changes.
const StringValue* FirstLine(const std::vector<StringValue>& lines, SystemLanguage l) {
  for (const StringValue& line : lines)
    if (line.language == l) return &line;
  return nullptr;
}

// Logs in the reader's error format but without calling Fail, so reading can go on; Fail is kept
// for errors that make the phrase unusable.
void LogAt(const engine::JsonReader& reader, std::string_view expected, std::string found) {
  engine::Debug::LogError(
      engine::JsonReadError{reader.File(), reader.Path(), std::string(expected), std::move(found)}.Text());
}

// A language given by name ("Russian") or number (30).
bool ReadLanguage(const engine::Json* node, SystemLanguage& out, engine::JsonReader& reader, bool& known) {
  // The return value and `known` answer different questions: false means a wrong kind and ends the
  // whole phrase, while true with `known` still false means an unlisted language, which costs only
  // that line.
  known = false;
  if (node && node->is_string()) {
    auto l = engine::SystemLanguages::FromName(node->get<std::string>());
    if (l) {
      out = *l;
      known = true;
    } else {
      LogAt(reader, "a language name such as \"Russian\"", "\"" + node->get<std::string>() + "\"");
    }
    return true;
  }
  if (node && node->is_number_integer()) {
    long long n = node->get<long long>();
    // Tested before the narrowing cast, which could fold a large number onto a listed language:
    // 4294967326 would become 30.
    if (n >= 0 && n <= 1000 && engine::SystemLanguages::IsValid(static_cast<int>(n))) {
      out = static_cast<SystemLanguage>(n);
      known = true;
    } else {
      LogAt(reader, "a language number of the language table", std::to_string(n));
    }
    return true;
  }
  return reader.Fail("a language name or number", node);
}

}  // namespace

std::string LocalizedFrase::GetValueByLang(SystemLanguage l) const {
  if (l == SystemLanguage::English) return defaultStr;
  const StringValue* line = FirstLine(lines, l);
  return (line && !line->val.empty()) ? line->val : defaultStr;
}

std::string LocalizedFrase::Value() const { return GetValueByLang(LanguageController::Language()); }

std::string LocalizedFrase::GetValue(std::span<const engine::FormatArg> args) const {
  return FormatText(Value(), args, "Phrase \"" + fraseKey + "\"");
}

std::string LocalizedFrase::GetFontByLang(SystemLanguage l) const {
  if (l == SystemLanguage::English && !defaultFont.empty()) return defaultFont;
  // For two lines of one language with fonts "" and "DejaVuSerif" this gives "DejaVuSerif",
  // although the text would come from the first line.
  for (const StringValue& line : lines)
    if (line.language == l && !line.font.empty()) return line.font;
  return LanguageController::FontOf(l);
}

std::string LocalizedFrase::Font() const { return GetFontByLang(LanguageController::Language()); }

bool LocalizedFrase::HasLanguage(SystemLanguage l) const {
  // English counts as present even without a line, as its text is defaultStr; AddLanguage
  // therefore adds no English line.
  return l == SystemLanguage::English || FirstLine(lines, l) != nullptr;
}

int LocalizedFrase::GetLanguageId(SystemLanguage l) const {
  // English gives -1 unless the content holds an English line of its own, so a -1 here does not
  // mean that HasLanguage is false.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].language == l) return static_cast<int>(i);
  return -1;
}

void LocalizedFrase::AddLanguage(SystemLanguage l, const std::string& val) {
  if (!HasLanguage(l)) lines.push_back(StringValue{val, l, {}});
}

void LocalizedFrase::SetLangValue(SystemLanguage l, const std::string& newValue) {
  if (!HasLanguage(l)) AddLanguage(l, newValue);
  if (l == SystemLanguage::English) {
    defaultStr = newValue;
    return;
  }
  // The index cannot be -1 here: English has already returned, and for another language
  // AddLanguage has made sure of a line. Cast to size_t, -1 would index far outside the vector.
  lines[static_cast<std::size_t>(GetLanguageId(l))].val = newValue;
}

std::string LocalizedFrase::InitFrase(engine::Text* label) const {
  if (!label) return {};
  std::string text = Value();
  label->setText(text);
  std::string font = Font();
  // Without a font the label keeps the one it has, which may be left from an earlier language.
  if (!font.empty()) label->font = font;
  return text;
}

std::string LocalizedFrase::InitFrase(engine::Text* label, std::span<const engine::FormatArg> args) const {
  if (!label) return {};
  std::string text = GetValue(args);
  label->setText(text);
  std::string font = Font();
  if (!font.empty()) label->font = font;
  return text;
}

std::string LocalizedFrase::FormatText(const std::string& pattern, std::span<const engine::FormatArg> args,
                                       std::string_view what) {
  // engine::Format never fails: it keeps what it can and logs a warning. Watch for that
  // warning, and show the text as written instead of a half-filled one.
  bool failed = false;
  engine::Log& log = engine::Debug::CurrentLog();
  // The handler reacts to any warning raised on this log while it is subscribed, not just to one
  // about this pattern.
  engine::EventToken watch = log.MessageReceived.Add(
      [&failed](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Warning) failed = true;
      });
  std::string text = engine::Format(pattern, args);
  // Must happen before returning, because the handler refers to the local `failed`. It also
  // precedes the warning logged below, which is meant for the reader of the log and not for this
  // handler.
  log.MessageReceived.Remove(watch);
  if (!failed) return text;
  engine::Debug::LogWarning(std::string(what) + ": the text \"" + pattern +
                            "\" cannot be formatted with the given arguments; shown as written");
  return pattern;
}

bool LocalizedFrase::ReadJson(const engine::Json* node, LocalizedFrase& out, engine::JsonReader& reader) {
  if (!node || !node->is_object()) return reader.Fail("a phrase object", node);
  // Starts from a new phrase, so absent members take the class defaults, such as "empty" for
  // fraseKey, and not what `out` held before.
  LocalizedFrase f;
  auto readText = [&](const char* name, std::string& field) {
    const engine::Json* member = engine::JsonReader::Member(*node, name);
    if (!member) return true;  // absent keeps the default
    auto scope = reader.EnterMember(name);
    return reader.Read(member, field);
  };
  if (!readText("fraseKey", f.fraseKey) || !readText("defaultStr", f.defaultStr) ||
      !readText("defaultFont", f.defaultFont))
    return false;
  if (const engine::Json* list = engine::JsonReader::Member(*node, "lines")) {
    auto scope = reader.EnterMember("lines");
    if (!list->is_array()) return reader.Fail("an array of lines", list);
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto at = reader.EnterIndex(i);
      const engine::Json& item = (*list)[i];
      if (!item.is_object()) return reader.Fail("a line object", &item);
      StringValue line;
      bool known = false;
      {
        auto m = reader.EnterMember("language");
        if (!ReadLanguage(engine::JsonReader::Member(item, "language"), line.language, reader, known)) return false;
      }
      {
        auto m = reader.EnterMember("val");
        // Unlike the phrase's own texts in readText, an absent member is not skipped here but
        // handed to the reader, which decides whether it is an error.
        if (!reader.Read(engine::JsonReader::Member(item, "val"), line.val)) return false;
      }
      {
        auto m = reader.EnterMember("font");
        if (!reader.Read(engine::JsonReader::Member(item, "font"), line.font)) return false;
      }
      // A line of an unknown language is dropped only after its val and font were read, so an
      // error in those still makes the whole phrase unusable.
      if (known) f.lines.push_back(std::move(line));
    }
  }
  out = std::move(f);
  return true;
}

std::shared_ptr<LocalizedFrase> LocalizedFrase::LoadFile(const std::string& path) {
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError(error);
    return nullptr;
  }
  engine::JsonReader reader(path);
  auto frase = std::make_shared<LocalizedFrase>();
  if (!ReadJson(&*json, *frase, reader)) {
    engine::Debug::LogError(reader.Error()->Text());
    return nullptr;
  }
  return frase;
}

}  // namespace game
