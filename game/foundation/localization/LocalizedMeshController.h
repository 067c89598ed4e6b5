#pragma once
// A phrase on a label in the world (an engine::Text on an object outside any canvas), found
// on the same object on first use.

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/foundation/localization/AbstractLocalizedTextController.h"

namespace game {

class LocalizedMeshController : public AbstractLocalizedTextController {
 public:
  engine::Ref<engine::Text> txt;

  // Only with a phrase and a label: sets the text, then the font.
  void SetText(const std::string& newText) override;
  // The phrase's font for the current language, applied when not none and there is a label.
  void SetFont() override;

 private:
  engine::Text* Label();
};

}  // namespace game
