/*
 * Keeps the player's language as a saved number and spreads each change of it. Setlanguage stores
 * the number first, then notifies the registered controller's databases, then raises the static
 * event, so a listener that asks for Language already gets the new one. Reading the language works
 * without a controller, while changing it or looking up a font by FontOf goes through the
 * registered instance.
 */
#include "game/foundation/localization/LanguageController.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"

namespace game {

using engine::SystemLanguage;

LanguageController::LanguageController() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

LanguageController* LanguageController::Instance() {
  LanguageController* c = _instance.Get();
  // The engine is compared too: _instance is static, so a controller registered under another
  // engine must not count for the current one.
  if (c && &c->gameObject().engine() == engine::Engine::Current()) return c;
  return nullptr;
}

void LanguageController::Awake() {
  // Must come before the assignment below, or Instance() would find this very controller and
  // destroy it.
  if (Instance()) {
    gameObject().engine().Destroy(&gameObject());
    return;
  }
  _instance = this;
  gameObject().engine().DontDestroyOnLoad(&gameObject());
}

int LanguageController::SavedLanguage() { return engine::PlayerPrefs::GetInt(kSavedLanguageKey, -1); }

void LanguageController::SavedLanguage(int value) { engine::PlayerPrefs::SetInt(kSavedLanguageKey, value); }

SystemLanguage LanguageController::Language() {
  int saved = SavedLanguage();
  if (saved >= 0) {
    if (engine::SystemLanguages::IsValid(saved)) return static_cast<SystemLanguage>(saved);
    static int reported = -1;  // one error per bad value, not one per label
    // Only the last bad value is remembered, so changing from one bad value to another and back
    // logs again.
    if (reported != saved) {
      reported = saved;
      engine::Debug::LogError(engine::Format("Saved language {0} (\"{1}\") is not a known language; using the device language",
                                             saved, kSavedLanguageKey));
    }
  }
  return engine::SystemLanguages::Device();
}

void LanguageController::Setlanguage(SystemLanguage lang) {
  LanguageController* instance = Instance();
  if (!instance) {
    engine::Debug::LogError("Setlanguage: there is no LanguageController; the language stays as it is");
    return;
  }
  if (!engine::SystemLanguages::IsValid(static_cast<int>(lang))) {
    engine::Debug::LogError(engine::Format("Setlanguage: {0} is not a known language", static_cast<int>(lang)));
    return;
  }
  engine::Debug::Log(engine::Format("Language was {0}", SavedLanguage()));
  SavedLanguage(static_cast<int>(lang));
  engine::Debug::Log(engine::Format("Language is {0}", SavedLanguage()));
  // A listener may change the list (a label made or destroyed): walk a copy.
  std::vector<std::shared_ptr<LocalizedFrasesDatabase>> databases = instance->databases;
  // The shared pointers in the copy also keep each database alive until its turn, even if a
  // listener drops it from the list.
  for (const auto& database : databases)
    if (database) database->Setlanguage();
  setLanguageEvent.Raise();
}

std::string LanguageController::GetFontByLang(SystemLanguage l) const {
  if (!langFonts) return {};
  // With an empty defaultFont, English falls through to the lines, where an English line can still
  // supply a font.
  if (l == SystemLanguage::English && !langFonts->defaultFont.empty()) return langFonts->defaultFont;
  for (const StringValue& line : langFonts->lines)
    if (line.language == l) return line.font;
  return {};
}

std::string LanguageController::FontOf(SystemLanguage l) {
  LanguageController* instance = Instance();
  if (!instance) {
    engine::Debug::LogError("Font look-up: there is no LanguageController; no font");
    return {};
  }
  return instance->GetFontByLang(l);
}

}  // namespace game
