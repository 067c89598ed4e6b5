#pragma once
// The daily bonus offer. Least form: no bonus is ever due yet, so TryShow hides the screen
// and runs `exitAction` at once.

#include <utility>

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class DailyBonusScreen : public CachedTransitionScreen {
 public:
  void TryShow(Action exitAction) {
    Hide();
    if (exitAction) exitAction();
  }
};

}  // namespace game
