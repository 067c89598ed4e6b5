#pragma once
// Keeps a label in the current language's font from the controller's table: applied when
// the updater is created and again on every LanguageController::setLanguageEvent, also when
// the table has no font for the language (the label then takes none, the renderer's default).

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

class AutoFontUpdater : public engine::Component {
 public:
  AutoFontUpdater();

  // The label; the one on the same object when not set.
  engine::Ref<engine::Text> text;

  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateFont();
  engine::EventToken _listening = 0;
};

}  // namespace game
