/*
 * Loads phrases from a JSON file or text, finds them by key and collects the distinct characters
 * they use in a language. LoadFile and LoadText differ in how they obtain the JSON, and both
 * finish in FromJson. Failures are logged and give an empty or shorter database, not a null
 * pointer. The character list is built from UTF-8 sequences rather than single bytes, so a
 * Cyrillic letter counts as one unit.
 */
#include "game/foundation/localization/LocalizedFrasesDatabase.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"

namespace game {

const std::string LocalizedFrasesDatabase::numberSymbolsCharacters =
    "0123456789!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
const std::string LocalizedFrasesDatabase::defaultLatinCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string LocalizedFrasesDatabase::defaultCyrillicCharacters =
    "АаБбВвГгДдЕеЁёЖжЗзИиЙйКкЛлМмНнОоПпРрСсТтУуФфХхЦцЧчШшЩщЪъЫыЬьЭэЮюЯя";

namespace {

// Length of the UTF-8 sequence starting at text[i]; 1 for a byte that starts none, so
// broken text still splits into units.
std::size_t CodePointLength(std::string_view text, std::size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  // The top bits of the first byte give the length: 0xD0, which starts many Cyrillic letters,
  // shifted by 5 is 0x6 and gives 2, while a stray continuation byte such as 0x90 matches no
  // pattern and gives 1.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text is taken byte by byte; this check also keeps the
  // loop below within the text.
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// `seen` holds views and not copies, so the texts behind it must stay in place while it is in use.
// Passing the same `out` and `seen` to several calls drops repeats across texts: "abca" and then
// "cd" give "abcd".
void AppendDistinct(std::string_view text, std::string& out, std::vector<std::string_view>& seen) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = CodePointLength(text, i);
    std::string_view ch = text.substr(i, n);
    bool known = false;
    for (std::string_view s : seen)
      if (s == ch) {
        known = true;
        break;
      }
    if (!known) {
      seen.push_back(ch);
      out.append(ch);
    }
    i += n;
  }
}

}  // namespace

std::shared_ptr<LocalizedFrase> LocalizedFrasesDatabase::GetFrase(std::string_view key) const {
  for (const auto& frase : frases)
    if (frase && frase->fraseKey == key) return frase;
  return nullptr;
}

std::string LocalizedFrasesDatabase::GetUniqueCharactersList(std::string_view innerLine,
                                                              engine::SystemLanguage lang) const {
  std::vector<std::string> texts;  // keeps the views of `seen` valid
  texts.reserve(frases.size());
  for (const auto& frase : frases)
    if (frase) texts.push_back(frase->GetValueByLang(lang));
  std::string out;
  std::vector<std::string_view> seen;
  // Goes first, so the characters of innerLine lead the result in their own order, followed by new
  // ones in phrase order.
  AppendDistinct(innerLine, out, seen);
  for (const std::string& t : texts) AppendDistinct(t, out, seen);
  return out;
}

namespace {

std::shared_ptr<LocalizedFrasesDatabase> FromJson(const engine::Json& json, const std::string& file) {
  auto database = std::make_shared<LocalizedFrasesDatabase>();
  engine::JsonReader reader(file);
  auto scope = reader.EnterMember("frases");
  const engine::Json* list = engine::JsonReader::Member(json, "frases");
  if (!list || !list->is_array()) {
    reader.Fail("an array of phrases", list);
    engine::Debug::LogError(reader.Error()->Text());
    return database;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto at = reader.EnterIndex(i);
    auto frase = std::make_shared<LocalizedFrase>();
    if (!LocalizedFrase::ReadJson(&(*list)[i], *frase, reader)) {
      engine::Debug::LogError(reader.Error()->Text() + " (phrase skipped)");
      reader.ClearError();
      continue;
    }
    // Checked before the append, or the phrase would find itself. The duplicate is still stored,
    // but GetFrase stops at the first match. Phrases without a fraseKey share the default "empty",
    // so a second one also brings this warning.
    if (database->GetFrase(frase->fraseKey))
      reader.Warn("the key \"" + frase->fraseKey + "\" is used by an earlier phrase, which wins");
    database->frases.push_back(std::move(frase));
  }
  return database;
}

}  // namespace

std::shared_ptr<LocalizedFrasesDatabase> LocalizedFrasesDatabase::LoadFile(const std::string& path) {
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError(error);
    return std::make_shared<LocalizedFrasesDatabase>();
  }
  return FromJson(*json, path);
}

std::shared_ptr<LocalizedFrasesDatabase> LocalizedFrasesDatabase::LoadText(std::string_view text,
                                                                           const std::string& file) {
  std::string error;
  auto json = engine::ParseJson(text, &error, true);
  if (!json) {
    // The parser receives only the text, so the name for the message is added here.
    engine::Debug::LogError(file + ": " + error);
    return std::make_shared<LocalizedFrasesDatabase>();
  }
  return FromJson(*json, file);
}

std::string LocalizedFrasesDatabase::DefaultFolder() { return engine::ContentPath(ContentFiles::Localization); }

}  // namespace game
