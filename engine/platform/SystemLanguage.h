#pragma once
// The languages the game knows, and the device's own language.
//
// The numbers are saved (the player's language choice is stored as one), so they are fixed
// for ever: English is 10, Unknown is 42, and a new language takes the next free number
// after 42.
//
// The device language comes from the environment, read anew on every call: LANGUAGE (a
// colon-separated list, the first entry that names a known language wins), then LC_ALL,
// LC_MESSAGES and LANG. Values look like "ru_RU.UTF-8", "pt_BR", "sr@latin"; "C" and
// "POSIX" name no language. When nothing names a known language the device language is
// English.

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

struct SystemLanguages {
  // Whether `value` is the number of a language of the table (Unknown included).
  static bool IsValid(int value);
  // The language's name as written above ("English"); "Unknown" for a number off the table.
  static std::string_view Name(SystemLanguage language);
  // The language of that exact name; nullopt for any other text.
  static std::optional<SystemLanguage> FromName(std::string_view name);

  // The language of one locale value ("ru_RU.UTF-8" -> Russian, "zh_TW" ->
  // ChineseTraditional); Unknown when it names none of ours.
  static SystemLanguage FromLocale(std::string_view locale);
  // The device language from the variables `getEnv` gives (null for an unset variable).
  static SystemLanguage FromEnvironment(const std::function<const char*(const char*)>& getEnv);
  // The device language from this process's environment.
  static SystemLanguage Device();
};

}  // namespace engine
