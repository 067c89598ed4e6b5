/*
 * Forwards a jump request to the unit's locomotion, which is looked up anew on each execution.
 */
#include "game/units/JumpCommand.h"

#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"

namespace game {

void JumpCommand::Execute(AbstractUnit* unit) {
  if (!unit) return;
  if (AbstractMovement* movement = unit->Movement()) movement->RequestJump();
}

}  // namespace game
