#pragma once
// The hub's hero screen. Least form: bound by the hub scene's installer.

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class HeroDetailsScreen : public CachedTransitionScreen {};

}  // namespace game
