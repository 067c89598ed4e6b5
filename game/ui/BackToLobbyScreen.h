#pragma once
// The in-fight pause popup. Least form: its lobby button, whose action the fight state
// registers.

#include "game/foundation/screens/ButtonAndAction.h"
#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class BackToLobbyScreen : public CachedTransitionScreen {
 public:
  ButtonAndAction toLobbyBtn;
};

}  // namespace game
