/*
 * Shows a phrase's text and font on a label whose reference is kept in txt and looked up again
 * whenever that is empty.
 */
#include "game/foundation/localization/LocalizedMeshController.h"

#include "engine/scene/GameObject.h"

namespace game {

engine::Text* LocalizedMeshController::Label() {
  if (!txt) txt = GetComponent<engine::Text>();
  return txt.Get();
}

void LocalizedMeshController::SetText(const std::string& newText) {
  engine::Text* label = Label();
  // Without a phrase the new text is dropped, not shown.
  if (!frase || !label) return;
  label->setText(newText);
  SetFont();
}

void LocalizedMeshController::SetFont() {
  if (!frase) return;
  std::string font = frase->Font();
  engine::Text* label = Label();
  if (label && !font.empty()) label->font = font;
}

}  // namespace game
