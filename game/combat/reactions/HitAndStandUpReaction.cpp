/*
 * Plays a hit, waits, and passes the unit on to the StandUp reaction. Start chooses the duration
 * and runs CompleteAfter, whose Complete leads to OnComplete, where the unit is put on the floor
 * and either dies or has the next reaction started by the hub. An interruption restores the layer
 * and starts nothing further.
 */
#include "game/combat/reactions/HitAndStandUpReaction.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitUtility.h"

namespace game {

using Steps = KnockdownReactionSteps;

HitAndStandUpReaction::~HitAndStandUpReaction() { StopRoutine(); }

void HitAndStandUpReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void HitAndStandUpReaction::Start() {
  AbstractUnit* unit = Unit();
  HitAndStandUpReactionData* data = Data();
  if (!unit || !data) return;
  UnitUtils::UseSkillLayer(unit);
  unit->MoveBodyToAnimator();
  if (CombatManager* hub = Combat()) hub->ComboInterrupted();
  AbstractMovement* movement = unit->Movement();
  if (movement) movement->StopMove();
  AbstractUnitAnimator* animator = unit->UnitAnimator();
  const float clip = animator ? animator->TakeHit(data->hitIndex) : 0.0f;
  // A recoveryDuration of 1.2 wins over a 0.8 s clip; 0 or a negative value gives 0.8. The choice
  // stays in a local, leaving the record unchanged.
  const float duration = data->recoveryDuration > 0 ? data->recoveryDuration : clip;
  Steps::SetState(unit, UNITSTATE::HIT);
  RunRoutine(CompleteAfter(this, duration));
}

engine::Routine HitAndStandUpReaction::CompleteAfter(HitAndStandUpReaction* self, float seconds) {
  co_await engine::Seconds(seconds);
  // Keep this as the last step: OnComplete stops every routine on the unit, this one included.
  self->Complete();
}

void HitAndStandUpReaction::OnComplete() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  unit->MoveBodyToAnimator();
  UnitUtils::RestoreLayer(unit);
  if (AbstractMovement* movement = unit->Movement()) movement->rootMotionDisabled = false;
  Steps::SetState(unit, UNITSTATE::KNOCKDOWNGROUNDED);
  // Clears the unit's routines before StartReaction; in the opposite order it would also stop
  // those of the stand-up.
  unit->RecoveryState();
  HealthSystem* health = unit->Health();
  if (health && health->Noramalized() <= 0) {
    unit->Death();
    // Returning here keeps a dead unit from being told to stand up.
    return;
  }
  if (CombatManager* hub = Combat()) hub->StartReaction(ReactionType::StandUp, hub->LastHit.dmg);
}

void HitAndStandUpReaction::OnInterrupt() { UnitUtils::RestoreLayer(Unit()); }

}  // namespace game
