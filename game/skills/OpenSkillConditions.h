#pragma once
// What opening a skill asks for. Configuration only: nothing in the game reads it.

#include <vector>

#include "game/meta/ResourceModel.h"

namespace game {

struct OpenSkillConditions {
  int minimalRank = 1;
  std::vector<ResourceModel> resources;
};

}  // namespace game
