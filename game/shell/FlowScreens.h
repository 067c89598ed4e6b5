#pragma once
// Showing and hiding the screens the game flow drives; a screen that the UI does not hold
// is skipped.

#include "game/foundation/screens/UI.h"

namespace game {

struct FlowScreens {
  template <class T>
  static void Show() {
    if (T* screen = UI::GetScreen<T>()) screen->Show();
  }
  template <class T>
  static void Hide() {
    if (T* screen = UI::GetScreen<T>()) screen->Hide();
  }
};

}  // namespace game
