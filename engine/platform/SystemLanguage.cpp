/*
 * Maps between language numbers, names and locale codes, and works out the device's language.
 * Everything rests on one table whose rows sit at their own enum number, which the compiler
 * checks, so Name can index it while FromName and FromLocale scan it. FromEnvironment feeds the
 * variables' values to FromLocale one by one and takes the first that gives a known language.
 * Device is the same search over the real process environment.
 */
#include "engine/platform/SystemLanguage.h"

#include <array>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// A row with empty codes can't be reached by a code search. The two Chinese script variants are
// like that, and FromLocale picks them by region instead.
struct LanguageRow {
  SystemLanguage language;
  std::string_view name;
  std::string_view codes;  // ISO 639 codes, space separated
};

// The one table of languages: number, name and the locale codes that name it.
constexpr std::array<LanguageRow, 43> kLanguages{{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he iw"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id in"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no nb nn"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sr hr bs sh"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Unknown, "Unknown", ""},
}};

// Every row sits at its own number, so the table can be indexed.
constexpr bool TableIsInOrder() {
  // Also catches a forgotten row: the array would fill it with language 0, which doesn't match its
  // index.
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (static_cast<std::size_t>(kLanguages[i].language) != i) return false;
  return true;
}
static_assert(TableIsInOrder());
// The order check alone would still pass if the enum and the table were renumbered together. This
// one fails when a language is inserted or removed before English, which would shift the saved
// numbers.
static_assert(static_cast<int>(SystemLanguage::English) == 10);

// Folds only ASCII letters, so the result doesn't depend on the C locale of the process.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Compares whole codes, not parts of them. For "no nb nn" and "nn" it drops "no ", then "nb ", and
// matches the last one, where find returns npos and substr takes the rest. Empty codes match
// nothing.
bool HasCode(std::string_view codes, std::string_view code) {
  while (!codes.empty()) {
    std::size_t space = codes.find(' ');
    if (codes.substr(0, space) == code) return true;
    if (space == std::string_view::npos) break;
    codes.remove_prefix(space + 1);
  }
  return false;
}

}  // namespace

bool SystemLanguages::IsValid(int value) { return value >= 0 && value < static_cast<int>(kLanguages.size()); }

std::string_view SystemLanguages::Name(SystemLanguage language) {
  int n = static_cast<int>(language);
  // An enum can hold any int through a cast, for instance from a saved value, so the number is
  // checked before it is used as an index.
  return IsValid(n) ? kLanguages[static_cast<std::size_t>(n)].name : std::string_view("Unknown");
}

// Case matters, so "english" gives nullopt. "Unknown" is a row of the table and gives
// SystemLanguage::Unknown, not nullopt.
std::optional<SystemLanguage> SystemLanguages::FromName(std::string_view name) {
  for (const LanguageRow& row : kLanguages)
    if (row.name == name) return row.language;
  return std::nullopt;
}

SystemLanguage SystemLanguages::FromLocale(std::string_view locale) {
  // The language code ends at the first separator, or is the whole text when there is none:
  // "ru_RU.UTF-8" gives "ru".
  std::size_t end = locale.find_first_of("_-.@");
  std::string code = Lower(locale.substr(0, end));
  if (code.empty() || code == "c" || code == "posix") return SystemLanguage::Unknown;
  if (code == "zh") {
    std::string region;
    // Only '_' or '-' introduces a region. "zh_TW.UTF-8" leaves "TW.UTF-8", cut at the dot to
    // "tw", while "zh.UTF-8" has no region and stays plain Chinese. The npos test must come first,
    // as it guards the index.
    if (end != std::string_view::npos && (locale[end] == '_' || locale[end] == '-')) {
      std::string_view rest = locale.substr(end + 1);
      region = Lower(rest.substr(0, rest.find_first_of(".@")));
    }
    if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  for (const LanguageRow& row : kLanguages)
    if (HasCode(row.codes, code)) return row.language;
  return SystemLanguage::Unknown;
}

// Each value is parsed before the next variable is asked for, so getEnv may reuse its buffer
// between calls.
SystemLanguage SystemLanguages::FromEnvironment(const std::function<const char*(const char*)>& getEnv) {
  if (const char* list = getEnv("LANGUAGE")) {
    std::string_view entries(list);
    while (!entries.empty()) {
      std::size_t colon = entries.find(':');
      // With "xx:de_DE:fr" the first entry is Unknown and is passed over, and the second returns
      // German. An empty entry is passed over in the same way.
      SystemLanguage l = FromLocale(entries.substr(0, colon));
      if (l != SystemLanguage::Unknown) return l;
      if (colon == std::string_view::npos) break;
      entries.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getEnv(name);
    // Unset and empty variables are skipped alike, and a value that names no known language
    // doesn't end the search either.
    if (!value || !*value) continue;
    SystemLanguage l = FromLocale(value);
    if (l != SystemLanguage::Unknown) return l;
  }
  return SystemLanguage::English;
}

SystemLanguage SystemLanguages::Device() {
  return FromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace engine
