#pragma once
// The lobby's main screen. Least form: its start button, whose action the lobby state
// registers.

#include "game/foundation/ButtonAndAction.h"
#include "game/foundation/CachedTransitionScreen.h"

namespace game {

class MainScreen : public CachedTransitionScreen {
 public:
  ButtonAndAction startGameBtn;
};

}  // namespace game
