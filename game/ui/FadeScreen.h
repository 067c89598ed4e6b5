#pragma once
// The full-screen fade around scene loads: Show(finish) calls finish when the fade-in is done. Least form: the screen framework's transition.

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class FadeScreen : public CachedTransitionScreen {};

}  // namespace game
