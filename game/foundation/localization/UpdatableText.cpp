/*
 * Picks the phrase over the pattern afresh on each call, so either can be changed between updates.
 */
#include "game/foundation/localization/UpdatableText.h"

namespace game {

void UpdatableText::Update() const {
  engine::Text* label = text.Get();
  if (!label) return;
  if (!frase) {
    label->setText(pattern);
    return;
  }
  frase->InitFrase(label);
}

void UpdatableText::Update(std::span<const engine::FormatArg> args) const {
  engine::Text* label = text.Get();
  if (!label) return;
  if (!frase) {
    // With an empty pattern and the arguments 5 and 7, only the text of 5 is shown.
    if (!pattern.empty())
      label->setText(LocalizedFrase::FormatText(pattern, args, "Text pattern"));
    else
      label->setText(args.empty() ? std::string() : engine::ToText(args[0]));
    return;
  }
  frase->InitFrase(label, args);
}

}  // namespace game
