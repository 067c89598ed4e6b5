/*
 * Plays out the flinch after an ordinary hit. Accept takes the record from the visitor, Start
 * halts the unit, plays the animation and schedules the end, and OnComplete makes the hub ready
 * and decides whether the unit dies. Start and OnComplete each fetch the hub's last hit anew
 * through LastHitOrLog, so a newer hit recorded in between is the one the death rule reads. They
 * share a flag that keeps a missing hit from being logged twice in one run.
 */
#include "game/combat/reactions/HitReaction.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"

namespace game {

namespace {

bool KeepsDistance(SkillType family) { return family == SkillType::Attack || family == SkillType::Fatality; }

}  // namespace

HitReaction::HitReaction(AbstractUnit* unit) : DistanceKeepingReaction(unit, ReactionType::Hit) {}

void HitReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

const DamageObject* HitReaction::LastHitOrLog() {
  CombatManager* combat = Combat();
  const DamageObject* lastHit = combat ? combat->LastHit.dmg.get() : nullptr;
  if (!lastHit && !_missingHitLogged) {
    _missingHitLogged = true;
    AbstractUnit* unit = Unit();
    engine::Debug::LogError(engine::Format("Hit reaction of {0} without a last hit: no distance kept, death allowed",
                                           unit ? unit->gameObject().name() : std::string("a unit")));
  }
  return lastHit;
}

void HitReaction::Start() {
  HitReactionData* data = Data();
  AbstractUnit* unit = Unit();
  if (!data || !unit) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  // Re-arms the missing-hit log, because the same reaction object can be started again.
  _missingHitLogged = false;
  StopRoutine();
  if (CombatManager* combat = Combat()) combat->ComboInterrupted();
  if (AbstractMovement* movement = unit->Movement()) movement->StopMove();
  float duration = 0;
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) duration = animator->TakeHit(data->hitIndex);
  if (UnitState* state = unit->State()) state->State(UNITSTATE::HIT);
  // A clip of 0.6 s with recoveryDuration 0 gives 0.6 s; with 1.2 it gives 1.2 s, for the timer
  // and the distance keeping alike. With neither an animator nor a recoveryDuration the wait is 0.
  if (data->recoveryDuration > 0) duration = data->recoveryDuration;
  // The timer first: starting the reaction's routine stops every routine it holds.
  RunRoutine(RoutineExtension::WaitAndStart(duration, [this]() { Complete(); }));
  if (!data->disableControlDistance)
    if (const DamageObject* lastHit = LastHitOrLog()) KeepDistanceFrom(*lastHit, duration);
}

void HitReaction::KeepDistanceFrom(const DamageObject& lastHit, float duration) {
  if (KeepsDistance(lastHit.skillInvoker)) KeepDistance(lastHit.Inflictor(), duration);
}

void HitReaction::OnComplete() {
  HitReactionData* data = Data();
  CombatManager* combat = Combat();
  // Ready comes before the health check, so a unit at 0 health gets Ready first and its death
  // request afterwards.
  if (data && data->resetToIdle && combat) combat->Ready();
  AbstractUnit* unit = Unit();
  HealthSystem* health = unit ? unit->Health() : nullptr;
  // Passing this check also proves that unit is set, which the death request below relies on.
  if (!health || health->Noramalized() > 0) return;
  const DamageObject* lastHit = LastHitOrLog();
  if (lastHit && lastHit->overridedData.disableDeath) return;
  unit->RequestDeath();
}

void HitReaction::OnInterrupt() {
  if (CombatManager* combat = Combat()) combat->Ready();
}

}  // namespace game
