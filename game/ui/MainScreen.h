#pragma once
// The lobby's main screen. Least form: its start button, whose action the lobby state
// registers.

#include "game/foundation/screens/ButtonAndAction.h"
#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class MainScreen : public CachedTransitionScreen {
 public:
  ButtonAndAction startGameBtn;
};

}  // namespace game
