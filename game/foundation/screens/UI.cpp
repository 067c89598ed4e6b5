/*
 * Static entry points that look up the singleton on each call, so screens can use them in a scene
 * without a UI object.
 */
#include "game/foundation/screens/UI.h"

namespace game {

AbstractUIScreen* UI::Root() {
  UI* instance = Instance();
  return instance ? instance->ui.Get() : nullptr;
}

void UI::HideAll() {
  if (AbstractUIScreen* root = Root()) root->HideAll();
}

void UI::ShowScreen(AbstractScreen* screen) {
  if (UI* instance = Instance()) instance->OnShowScreen.Raise(screen);
}

void UI::HideScreen(AbstractScreen* screen) {
  if (UI* instance = Instance()) instance->OnHideScreen.Raise(screen);
}

}  // namespace game
