/*
 * Holds a unit in place for the record's recoveryDuration while its stun animation plays. Start
 * ends the combo, stops movement, makes the body kinematic and sets the timer that completes the
 * reaction; Release undoes the hold. The two must stay paired, or the body would remain kinematic.
 */
#include "game/combat/reactions/StunnedReaction.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"

namespace game {

StunnedReaction::StunnedReaction(AbstractUnit* unit) : UnitReaction<StunnReactionData>(unit, ReactionType::Stun) {}

// The routine holds this reaction; it may not outlive it.
StunnedReaction::~StunnedReaction() { StopRoutine(); }

void StunnedReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void StunnedReaction::Start() {
  StunnReactionData* data = Data();
  AbstractUnit* unit = Unit();
  // Fails before anything on the unit is touched, so there is nothing to undo.
  if (!data || !unit) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  if (CombatManager* combat = Combat()) combat->ComboInterrupted();
  if (AbstractMovement* movement = unit->Movement()) movement->StopMove();
  if (UnitState* state = unit->State()) state->State(UNITSTATE::HIT);
  if (engine::Rigidbody* body = unit->Rb()) body->isKinematic = true;
  // The record alone sets the length of the stun; the animation's own length plays no part.
  RunRoutine(RoutineExtension::WaitAndStart(data->recoveryDuration, [this]() { Complete(); }));
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->SetTrigger(data->stunnAnimation);
}

void StunnedReaction::Release() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  // Done before the record is looked at, so the body is freed even when there is no record or
  // exitToIdle is false.
  if (engine::Rigidbody* body = unit->Rb()) body->isKinematic = false;
  StunnReactionData* data = Data();
  if (data && data->exitToIdle)
    if (CombatManager* combat = Combat()) combat->Ready();
}

}  // namespace game
