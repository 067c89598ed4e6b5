#pragma once
// The cases meta game after a level; the game flow only hides it. Least form: shows and hides.

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class CasesScreen : public CachedTransitionScreen {};

}  // namespace game
