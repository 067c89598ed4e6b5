#pragma once
// A set of phrases looked up by key, and the event its labels listen to for a language change.
//
// - GetFrase(key): the first phrase whose fraseKey equals key exactly (ordinal); null when none.
// - setLanguage is raised by Setlanguage() (LanguageController calls it on a change); labels
//   subscribe with AddSetLanguageEvent and are called in subscription order.
// - GetUniqueCharactersList(innerLine, lang): the distinct characters (UTF-8 code points) of
//   innerLine and then of every phrase's text in lang, in first-seen order: what a font atlas
//   for that language must hold.
//
// Content form (LoadFile): {"frases": [phrase, ...]} with phrases as in LocalizedFrase.h. A
// phrase that cannot be read is skipped with a logged error naming the file and the JSON
// path; a file that cannot be read gives an empty database (logged). A key used twice is
// logged as a warning (the first phrase wins).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/SystemLanguage.h"
#include "game/foundation/localization/LocalizedFrase.h"

namespace game {

class LocalizedFrasesDatabase {
 public:
  std::vector<std::shared_ptr<LocalizedFrase>> frases;
  engine::Event<> setLanguage;

  // Editor data (spreadsheet export and import); nothing reads it at run time.
  std::vector<engine::SystemLanguage> langsForExport;
  std::vector<bool> showLangs;
  std::vector<std::string> fraseKeys;
  bool isLoadingFromGD = false;

  // "0".."9" then the 32 printable ASCII punctuation characters in code order.
  static const std::string numberSymbolsCharacters;
  // "a".."z" then "A".."Z".
  static const std::string defaultLatinCharacters;
  // The 33 Russian letters in alphabet order, capital then small, with Ё after Е.
  static const std::string defaultCyrillicCharacters;
  static std::string Latin() { return numberSymbolsCharacters + defaultLatinCharacters; }
  static std::string Cyrillic() { return numberSymbolsCharacters + defaultCyrillicCharacters; }

  std::shared_ptr<LocalizedFrase> GetFrase(std::string_view key) const;

  engine::EventToken AddSetLanguageEvent(std::function<void()> act, engine::AliveFlag owner = nullptr) {
    return setLanguage.Add(std::move(act), std::move(owner));
  }
  void RemoveSetLanguageEvent(engine::EventToken token) { setLanguage.Remove(token); }
  void Setlanguage() { setLanguage.Raise(); }

  std::string GetUniqueCharactersList(std::string_view innerLine, engine::SystemLanguage lang) const;

  static std::shared_ptr<LocalizedFrasesDatabase> LoadFile(const std::string& path);
  static std::shared_ptr<LocalizedFrasesDatabase> LoadText(std::string_view text, const std::string& file);
  // localization/ under the content root.
  static std::string DefaultFolder();
};

}  // namespace game
