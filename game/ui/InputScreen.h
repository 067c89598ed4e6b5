#pragma once
// The on-screen joystick and skill buttons of the fight. Least form: shows and hides.

#include "game/foundation/CachedTransitionScreen.h"

namespace game {

class InputScreen : public CachedTransitionScreen {};

}  // namespace game
