#pragma once
// The first screen the player sees until the lobby carries these controls: the title, a
// button that plays the click sound and a button that switches the language (English and
// Russian in turn). Its labels follow the language like every localized label.

#include <memory>

#include "engine/scene/GameObject.h"
#include "game/foundation/localization/LocalizedFrasesDatabase.h"

namespace game {

struct StartScreen {
  // Builds the screen's canvas ("StartScreen") with "Title", "SoundButton" and
  // "LanguageButton". The phrases give the label texts ("title", "sound", "language").
  static engine::GameObject* Build(std::shared_ptr<LocalizedFrasesDatabase> phrases);
  // What the language button does: English to Russian, anything else to English.
  static void SwitchLanguage();
};

}  // namespace game
