#pragma once
// Combo tables by use. Configuration only: nothing in the game reads it.

#include <vector>

#include "game/skills/ComboPackModel.h"

namespace game {

struct ComboListModel {
  std::vector<ComboPackModel> ultimateCombos;
  std::vector<ComboPackModel> generalCombos;
  ComboPackModel groundedCombos;
};

}  // namespace game
