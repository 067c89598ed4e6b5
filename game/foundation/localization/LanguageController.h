#pragma once
// The run's language: the player's saved choice or, until there is one, the device's.
//
// - SavedLanguage: the plain int "SavedLanguage" of the player preferences, -1 when no
//   choice was made. Language(): the saved number when it is 0 or more, else the device
//   language; read anew on every call. A saved number off the language table is logged
//   (once per value) and reads as no choice.
// - Setlanguage(l): logs "Language was {0}" with the saved number, saves l, logs
//   "Language is {0}", raises setLanguage of each database in the instance's `databases` in
//   order, then the static setLanguageEvent.
// - GetFontByLang(l): for English the table's defaultFont when set; otherwise the font of
//   the table's first line of l (even when that line has none); none when no line names l.
//   The table is `langFonts`, a phrase used only for its fonts.
// - One per run: the first controller registers itself and survives scene loads; one made
//   while another is registered destroys its own object.
// - Without a registered controller, Setlanguage and FontOf log one error each call and do
//   nothing (FontOf gives none).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/Component.h"
#include "game/foundation/localization/LocalizedFrase.h"
#include "game/foundation/localization/LocalizedFrasesDatabase.h"

namespace game {

class LanguageController : public engine::Component {
 public:
  static constexpr const char* kSavedLanguageKey = "SavedLanguage";

  LanguageController();

  // The registered controller of the current engine, or null.
  static LanguageController* Instance();

  // Raised after the databases on every Setlanguage. Subscribe with an owner flag so a
  // destroyed listener is skipped.
  static inline engine::Event<> setLanguageEvent;

  std::vector<std::shared_ptr<LocalizedFrasesDatabase>> databases;
  std::shared_ptr<LocalizedFrase> langFonts;

  static int SavedLanguage();
  static void SavedLanguage(int value);
  static engine::SystemLanguage Language();
  static void Setlanguage(engine::SystemLanguage lang);

  std::string GetFontByLang(engine::SystemLanguage l) const;
  std::string Font() const { return GetFontByLang(Language()); }
  // The registered controller's font for l; none (and an error) without one.
  static std::string FontOf(engine::SystemLanguage l);

  void Awake() override;

 private:
  static inline engine::Ref<LanguageController> _instance;
};

}  // namespace game
