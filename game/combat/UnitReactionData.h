#pragma once
// The parameter record of one reaction; each reaction has its own record class. Records that
// come from content are shared by every copy of a hit and are never written by a reaction.

#include <memory>

#include "game/core/ReactionType.h"

namespace game {

struct UnitReactionData {
  virtual ~UnitReactionData() = default;
  // The reaction that plays this record.
  virtual ReactionType Reaction() const = 0;
};

using UnitReactionDataPtr = std::shared_ptr<UnitReactionData>;

}  // namespace game
