#pragma once
// A weighted random table of combos. Configuration only: nothing in the game reads it.

#include "game/foundation/utility/ValuesSplitter.h"
#include "game/skills/ComboModel.h"

namespace game {

struct ComboPackModel : ValuesSplitter<ComboModelPtr> {};

}  // namespace game
