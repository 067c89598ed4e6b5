#pragma once
// A phrase on an on-screen label: the engine::Text on the same object, found on first use.

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/foundation/localization/AbstractLocalizedTextController.h"

namespace game {

class LocalizedRichTextController : public AbstractLocalizedTextController {
 public:
  engine::Ref<engine::Text> txt;

  // With a label: sets the text, then the font.
  void SetText(const std::string& newText) override;
  // With a phrase and a label: the phrase's font for the current language, unless none.
  void SetFont() override;

 private:
  engine::Text* Label();
};

}  // namespace game
