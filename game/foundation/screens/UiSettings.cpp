/*
 * Walks the buttons below the settings object and adds the press animation where it is missing.
 */
#include "game/foundation/screens/UiSettings.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/screens/AnimatedImage.h"

namespace game {

void UiSettings::AddScaleEffectOnButtons() {
  for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true)) {
    engine::GameObject& obj = button->gameObject();
    // Skipping these makes a second run add nothing.
    if (obj.GetComponent<AnimatedImage>()) continue;
    obj.AddComponent<AnimatedImage>(obj.GetComponent<engine::Image>());
  }
}

}  // namespace game
