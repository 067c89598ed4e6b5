#pragma once
// A queued sequence of reactions that replaces the usual reaction choice of a hit. Copies
// hold a new list of the same records.

#include <vector>

#include "game/combat/UnitReactionData.h"

namespace game {

struct ReactionsDataPack {
  std::vector<UnitReactionDataPtr> reactions;
};

}  // namespace game
