#pragma once
// The in-fight pause popup. Least form: its lobby button, whose action the fight state
// registers.

#include "game/foundation/ButtonAndAction.h"
#include "game/foundation/CachedTransitionScreen.h"

namespace game {

class BackToLobbyScreen : public CachedTransitionScreen {
 public:
  ButtonAndAction toLobbyBtn;
};

}  // namespace game
