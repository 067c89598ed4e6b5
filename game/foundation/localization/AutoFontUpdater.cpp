/*
 * Copies the current language's font into a label at creation and on each language change.
 */
#include "game/foundation/localization/AutoFontUpdater.h"

#include "engine/scene/GameObject.h"
#include "game/foundation/localization/LanguageController.h"

namespace game {

AutoFontUpdater::AutoFontUpdater() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

void AutoFontUpdater::Awake() {
  if (!text) text = GetComponent<engine::Text>();
  UpdateFont();
  // The token is kept so that OnDestroy can unsubscribe; the first UpdateFont above is needed
  // because the event reports only later changes.
  _listening = LanguageController::setLanguageEvent.Add([this] { UpdateFont(); }, GetAliveFlag());
}

void AutoFontUpdater::OnDestroy() {
  if (_listening) LanguageController::setLanguageEvent.Remove(_listening);
  _listening = 0;
}

void AutoFontUpdater::UpdateFont() {
  if (engine::Text* label = text.Get()) label->font = LanguageController::FontOf(LanguageController::Language());
}

}  // namespace game
