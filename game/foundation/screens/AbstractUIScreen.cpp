/*
 * Gathers the screens under the UI root and passes current-screen changes and hiding on to those
 * that still exist.
 */
#include "game/foundation/screens/AbstractUIScreen.h"

#include "engine/core/Engine.h"

namespace game {

void AbstractUIScreen::Awake() {
  gameObject().engine().DontDestroyOnLoad(&gameObject());
  Init();
}

void AbstractUIScreen::Init() {
  // Emptied first, so running Init again does not list a screen twice.
  screens.clear();
  for (engine::Transform* child : transform().children())
    if (auto* screen = child->gameObject().GetComponent<CachedTransitionScreen>()) screens.emplace_back(screen);
}

void AbstractUIScreen::SetCurrentScreen(CachedTransitionScreen* screen) {
  currentScreen = screen;
  // Null is allowed and just leaves no current screen.
  if (screen) screen->BecomeCurrentScreen();
}

void AbstractUIScreen::HideAll() {
  // A copy: a screen's hide may change the list.
  std::vector<engine::Ref<CachedTransitionScreen>> list = screens;
  for (const auto& s : list)
    if (CachedTransitionScreen* screen = s.Get()) screen->Hide();
}

}  // namespace game
