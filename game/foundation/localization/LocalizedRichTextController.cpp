/*
 * Writes text to a label kept in txt and then lets the phrase, if any, choose the font.
 */
#include "game/foundation/localization/LocalizedRichTextController.h"

#include "engine/scene/GameObject.h"

namespace game {

engine::Text* LocalizedRichTextController::Label() {
  if (!txt) txt = GetComponent<engine::Text>();
  return txt.Get();
}

void LocalizedRichTextController::SetText(const std::string& newText) {
  engine::Text* label = Label();
  // The phrase is not checked here, so text still appears without one and the font stays as it
  // was.
  if (!label) return;
  label->setText(newText);
  SetFont();
}

void LocalizedRichTextController::SetFont() {
  if (!frase) return;
  std::string font = frase->Font();
  engine::Text* label = Label();
  if (label && !font.empty()) label->font = font;
}

}  // namespace game
