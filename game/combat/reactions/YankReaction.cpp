/*
 * Puts a unit into a held pose and leaves the ending to whoever started the yank. Start only sets
 * the pose up, and both ways of ending meet in Release.
 */
#include "game/combat/reactions/YankReaction.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"

namespace game {

YankReaction::YankReaction(AbstractUnit* unit) : UnitReaction<YankReactionData>(unit, ReactionType::Yank) {}

void YankReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void YankReaction::Start() {
  YankReactionData* data = Data();
  AbstractUnit* unit = Unit();
  // Without a record or unit the status becomes Failed before anything on the unit has changed.
  if (!data || !unit) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  if (CombatManager* combat = Combat()) combat->ComboInterrupted();
  if (AbstractMovement* movement = unit->Movement()) movement->StopMove();
  if (UnitState* state = unit->State()) state->State(UNITSTATE::HIT);
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->SetTrigger(data->trigger);
}

void YankReaction::Release() {
  YankReactionData* data = Data();
  // With exitToIdle false, Release does nothing, and the next state is left to other code.
  if (data && data->exitToIdle)
    if (CombatManager* combat = Combat()) combat->Ready();
}

}  // namespace game
