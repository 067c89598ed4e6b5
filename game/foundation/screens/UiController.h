#pragma once
// A UI root with the base behaviour, for scenes that carry this kind.

#include "game/foundation/screens/AbstractUIScreen.h"

namespace game {

class UiController : public AbstractUIScreen {};

}  // namespace game
