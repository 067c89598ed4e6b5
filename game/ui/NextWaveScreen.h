#pragma once
// The banner between two stages of a level. Least form: shows and hides.

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class NextWaveScreen : public CachedTransitionScreen {};

}  // namespace game
