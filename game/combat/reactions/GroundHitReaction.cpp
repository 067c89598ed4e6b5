/*
 * Keeps a unit on the floor after a hit and then either raises it or lets it die. Start launches
 * Lie, which waits and hands over to StandUpAttempt; that completes at once on death or starts
 * CompleteAfter for the length of the stand-up. StandUpAttempt is also reached from OnInterrupt
 * for a stunned unit, so it can't assume that Lie has run to its end.
 */
#include "game/combat/reactions/GroundHitReaction.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StatsUtility.h"

namespace game {

using Steps = KnockdownReactionSteps;

namespace {
const std::string KnockDownEnd = "KnockDown_End";
}  // namespace

GroundHitReaction::~GroundHitReaction() { StopRoutine(); }

void GroundHitReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void GroundHitReaction::Start() {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  // Has to precede RunRoutine, or it would stop the routine just started.
  unit->RecoveryState();
  Steps::ResetTrigger(unit, KnockDownEnd);
  GroundHitReactionData* data = Data();
  // Without a record the extra time is simply 0.
  RunRoutine(Lie(this, Steps::LastHit(unit, Type()), data ? data->extraLayingTime : 0.0f));
}

engine::Routine GroundHitReaction::Lie(GroundHitReaction* self, DamageObjectPtr hit, float extraLayingTime) {
  AbstractUnit* unit = self->Unit();
  if (!unit) co_return;
  AbstractUnitAnimator* animator = unit->UnitAnimator();
  Steps::Kinematic(unit, false);
  // A unit hit again while it is already grounded skips the shake, dust and sound, but its landing
  // clip and waiting time start over.
  if (Steps::State(unit) != UNITSTATE::KNOCKDOWNGROUNDED) {
    if (AbstractMovement* movement = unit->Movement()) movement->StopMove();
    Steps::Landed(unit);
    Steps::SetState(unit, UNITSTATE::KNOCKDOWNGROUNDED);
  }
  const float landing = animator ? animator->SetTrigger(KnockDownEnd, hit->effects.knockDownAnimationIndex) : 0.0f;
  Steps::ResetTrigger(unit, AbstractUnitAnimator::standUpTrigger);
  // For example, a 0.5 s clip, a stat of 1 and 0.25 s extra keep it down for 1.75 s.
  co_await engine::Seconds(landing + Steps::ChangeableStat(unit, StatsUtility::GROUND_HIT_DURATION) + extraLayingTime);
  self->StandUpAttempt(hit);
}

void GroundHitReaction::StandUpAttempt(const DamageObjectPtr& hit) {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  Steps::ResetTrigger(unit, KnockDownEnd);
  if (Steps::IsDown(unit)) {
    // Compared with its earlier value instead of with Running, because this method is also called
    // during an interruption.
    const SkillStatus before = Status();
    unit->Death();
    // A death that ends every reaction (the hero's) has already ended this one.
    if (Status() == before) Complete();
    return;
  }
  Steps::SetState(unit, UNITSTATE::STANDUP);
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->StandUp(hit->effects.standUpAnimationIndex);
  // A second routine times the stand-up, since a plain method can't wait; when Lie makes the call,
  // it is Lie's last step.
  RunRoutine(CompleteAfter(this, Steps::ChangeableStat(unit, StatsUtility::KNOCK_DOWN_STANDUP_DURATION)));
}

engine::Routine GroundHitReaction::CompleteAfter(GroundHitReaction* self, float seconds) {
  co_await engine::Seconds(seconds);
  self->Complete();
}

void GroundHitReaction::OnComplete() {
  AbstractUnit* unit = Unit();
  Steps::ResetTrigger(unit, KnockDownEnd);
  Steps::Kinematic(unit, false);
  if (CombatManager* hub = Combat()) hub->Ready();
  StopRoutine();
}

void GroundHitReaction::OnInterrupt() {
  // Stopping comes first: the stunned branch below may start a new stand-up timer, which a later
  // stop would cancel.
  StopRoutine();
  AbstractUnit* unit = Unit();
  Steps::Kinematic(unit, false);
  if (Steps::State(unit) == UNITSTATE::STUNN)
    StandUpAttempt(Steps::LastHit(unit, Type()));
  else
    Steps::IdleUnlessDead(unit);
}

}  // namespace game
