#pragma once
// The lobby's strip of the levels around the current one. Least form: shows and hides.

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class LevelPackProgressScreen : public CachedTransitionScreen {};

}  // namespace game
