/*
 * Holds an invulnerable unit in its hit animation for a set time and then turns the hit into a
 * GroundHit reaction. Start raises the protection and runs Fall, which plays the landing effects
 * and completes; OnComplete then lifts the protection and asks the hub for the follow-up. An
 * interruption undoes the layer and the protection but starts no GroundHit.
 */
#include "game/combat/reactions/HitKnockDownReaction.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitUtility.h"

namespace game {

using Steps = KnockdownReactionSteps;

HitKnockDownReaction::~HitKnockDownReaction() { StopRoutine(); }

void HitKnockDownReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void HitKnockDownReaction::Start() {
  AbstractUnit* unit = Unit();
  HitKnockDownReactionData* data = Data();
  if (!unit || !data) return;
  UnitUtils::UseSkillLayer(unit);
  // Needs its counterpart on each way out, so OnComplete and OnInterrupt both call
  // MadeNonInvulnerable.
  MadeInvulnerable();
  AbstractMovement* movement = unit->Movement();
  if (movement) movement->rootMotionDisabled = false;
  unit->MoveBodyToAnimator();
  if (CombatManager* hub = Combat()) hub->ComboInterrupted();
  if (movement) movement->StopMove();
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->TakeHit(data->hitIndex);
  Steps::SetState(unit, UNITSTATE::HIT);
  // The clip length that TakeHit returns isn't used here: 0.6 s of fall and 1.4 s of recovery give
  // 2 s, whatever the animation lasts.
  RunRoutine(Fall(this, data->fallDuration + data->recoveryDuration));
}

engine::Routine HitKnockDownReaction::Fall(HitKnockDownReaction* self, float seconds) {
  co_await engine::Seconds(seconds);
  Steps::Landed(self->Unit());
  self->Complete();
}

void HitKnockDownReaction::OnComplete() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  UnitUtils::RestoreLayer(unit);
  MadeNonInvulnerable();
  if (AbstractMovement* movement = unit->Movement()) movement->rootMotionDisabled = false;
  // Comes before StartReaction, so that the routine GroundHit starts isn't stopped along with the
  // old ones.
  unit->RecoveryState();
  unit->MoveBodyToAnimator();
  if (CombatManager* hub = Combat()) hub->StartReaction(ReactionType::GroundHit, nullptr);
}

void HitKnockDownReaction::OnInterrupt() {
  MadeNonInvulnerable();
  UnitUtils::RestoreLayer(Unit());
}

}  // namespace game
