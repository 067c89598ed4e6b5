#pragma once
// The loading overlay shown around the first scene loads. Least form: shows and hides.

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class LoadingScreen : public CachedTransitionScreen {};

}  // namespace game
