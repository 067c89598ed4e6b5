/*
 * Looks up a unit's reaction through its combat hub and reaction manager, and tells whether it is
 * running; a missing link anywhere ends the lookup as false.
 */
#include "game/combat/ReactionQueries.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReaction.h"
#include "game/combat/IUnitReactionManager.h"

namespace game {

bool IsReactionRunning(AbstractUnit* unit, ReactionType type) {
  CombatManager* hub = unit ? CombatManager::Of(unit) : nullptr;
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  IUnitReaction* reaction = reactions ? reactions->GetReaction(type) : nullptr;
  return reaction && reaction->Status() == SkillStatus::Running;
}

}  // namespace game
