#pragma once
// Questions about a unit's reactions asked from outside its combat hub.
//
// - IsReactionRunning(unit, type): the unit's reaction of that type is running (false for no
//   unit, no hub or no such reaction).

#include "game/core/ReactionType.h"

namespace game {

class AbstractUnit;

bool IsReactionRunning(AbstractUnit* unit, ReactionType type);

}  // namespace game
