/*
 * Connects a phrase to the SetText and SetFont hooks that subclasses supply: Awake finds the
 * phrase and subscribes, SetLanguage pushes text and font, OnDestroy unsubscribes.
 */
#include "game/foundation/localization/AbstractLocalizedTextController.h"

namespace game {

AbstractLocalizedTextController::AbstractLocalizedTextController() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

void AbstractLocalizedTextController::Awake() {
  if (!database) return;
  // Overwrites a phrase assigned earlier, even with null when the key is not found.
  frase = database->GetFrase(key);
  _listening = database->AddSetLanguageEvent([this] { SetLanguage(); }, GetAliveFlag());
}

void AbstractLocalizedTextController::SetLanguage() {
  if (!frase) return;
  SetText(frase->GetValue({engine::FormatArg(parameter)}));
  SetFont();
}

void AbstractLocalizedTextController::OnDestroy() {
  if (database && _listening) database->RemoveSetLanguageEvent(_listening);
  _listening = 0;
}

}  // namespace game
