#pragma once
// The hub's main screen. Least form: bound by the hub scene's installer.

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class HubMainScreen : public CachedTransitionScreen {};

}  // namespace game
