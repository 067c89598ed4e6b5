#pragma once
// The older level-fail screen; the game flow only hides it. Least form: shows and hides.

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class LevelFailScreen : public CachedTransitionScreen {};

}  // namespace game
