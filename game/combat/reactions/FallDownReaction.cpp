/*
 * Drives a knocked-down unit from the air to the floor and back to its feet in one coroutine,
 * Fall. Start captures the last hit and the optional landing hit, and Fall then waits for the
 * floor, lands, and leaves through a ground attack, a death or a stand-up. The contact
 * subscriptions are opened inside Fall and closed by the completion, interruption and destructor
 * paths. Ready is called in the stand-up path alone, not in OnComplete, so the other two exits
 * complete without it.
 */
#include "game/combat/reactions/FallDownReaction.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/UnitDamageHandler.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitUtility.h"

namespace game {

using Steps = KnockdownReactionSteps;

// The routine and both event subscriptions hold this object's address, so they have to go before
// it does.
FallDownReaction::~FallDownReaction() {
  StopRoutine();
  StopListeningContacts();
}

void FallDownReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void FallDownReaction::Start() {
  FallDownReactionData* data = Data();
  // A missing record is allowed and means a landing without a ground attack.
  DamageObjectPtr damageWhenFall = data ? data->damageWhenFall : nullptr;
  RunRoutine(Fall(this, Steps::LastHit(Unit(), Type()), std::move(damageWhenFall)));
}

void FallDownReaction::CompleteIfRunning() {
  if (Status() == SkillStatus::Running) Complete();
}

// Both hits are taken by value: the coroutine frame then keeps its own references across the
// waits, even if the record or the hub's last hit is replaced meanwhile.
engine::Routine FallDownReaction::Fall(FallDownReaction* self, DamageObjectPtr firstHit,
                                       DamageObjectPtr damageWhenFall) {
  AbstractUnit* unit = self->Unit();
  if (!unit) co_return;
  unit->MoveBodyToAnimator();
  co_await engine::NextFrame{};

  AbstractMovement* movement = unit->Movement();
  AbstractUnitAnimator* animator = unit->UnitAnimator();
  UnitUtils::UseSkillLayer(unit);
  if (movement) movement->Gravity(true);
  Steps::SetState(unit, UNITSTATE::KNOCKDOWN);
  if (animator) animator->SetTrigger("KnockDown_Down", firstHit->effects.knockDownAnimationIndex);
  self->ListenContacts();

  // A unit that never reaches the floor (held up, or below it) must not fall for ever.
  const float limit = Steps::WaitLimit(unit);
  // With a limit of 3 s and a start at 10 s, the wait gives up at the first check where the time
  // is 13 s or more.
  const float deadline = engine::Time::time() + limit;
  // Without a movement component the floor is never found, so the unit waits out the whole limit
  // and then lands.
  while (!(movement && movement->IsOnFloor())) {
    if (engine::Time::time() >= deadline) {
      engine::Debug::LogWarning(engine::Format("Fall of {0} found no floor within {1} s; it lands where it is",
                                               unit->gameObject().name(), limit));
      break;
    }
    co_await engine::PhysicsStep{};
  }
  Steps::Kinematic(unit, true);

  if (movement) movement->StopMove();
  Steps::Landed(unit);
  Steps::SetState(unit, UNITSTATE::GROUNDHIT);
  const float landing = animator ? animator->SetTrigger("KnockDown_End", firstHit->effects.knockDownAnimationIndex) : 0.0f;

  // This comes before the health check, so a unit already at 0 health still takes the ground
  // attack and this routine doesn't call Death for it. The own layer is restored before the hit is
  // handed over.
  if (damageWhenFall) {
    UnitUtils::RestoreLayer(unit);
    DamageObjectPtr groundAttack = DamageObject::Copy(damageWhenFall);
    groundAttack->data.isGroundAttack = true;
    CombatManager* hub = Steps::Hub(unit);
    if (UnitDamageHandler* handler = hub ? hub->DamageHandler() : nullptr) handler->TakeHit(groundAttack);
    self->CompleteIfRunning();
    co_return;
  }
  // Checked on landing, so a unit whose health ran out earlier still falls to the floor before it
  // dies.
  if (Steps::IsDown(unit)) {
    unit->Death();
    self->CompleteIfRunning();
    co_return;
  }
  // The lying time starts after the landing clip: a 0.8 s clip and a stat of 1.5 give 2.3 s.
  co_await engine::Seconds(landing + Steps::ChangeableStat(unit, StatsUtility::KNOCK_DOWN_DURATION));
  UnitUtils::RestoreLayer(unit);
  if (animator) animator->StandUp(firstHit->effects.standUpAnimationIndex);
  Steps::SetState(unit, UNITSTATE::STANDUP);
  co_await engine::Seconds(Steps::ChangeableStat(unit, StatsUtility::KNOCK_DOWN_STANDUP_DURATION));
  if (CombatManager* hub = Steps::Hub(unit)) hub->Ready();
  self->Complete();
}

void FallDownReaction::ListenContacts() {
  // Dropping earlier subscriptions first keeps a restart from overwriting their tokens, which
  // would leave handlers that can't be removed.
  StopListeningContacts();
  AbstractUnit* unit = Unit();
  if (!unit) return;
  _collisionToken = unit->CollisionInvoked.Add(this, &FallDownReaction::TriggerOrCollision);
  _triggerToken = unit->TriggerInvoked.Add(this, &FallDownReaction::TriggerOrCollision);
}

// May be called repeatedly: token 0 means not subscribed, and both are zeroed at the end.
void FallDownReaction::StopListeningContacts() {
  if (AbstractUnit* unit = Unit()) {
    if (_collisionToken) unit->CollisionInvoked.Remove(_collisionToken);
    if (_triggerToken) unit->TriggerInvoked.Remove(_triggerToken);
  }
  _collisionToken = 0;
  _triggerToken = 0;
}

void FallDownReaction::OnComplete() {
  StopListeningContacts();
  AbstractUnit* unit = Unit();
  // A dead unit keeps the layer, collider and kinematic body it landed with.
  if (!unit || Steps::State(unit) == UNITSTATE::DEATH) return;
  UnitUtils::RestoreLayer(unit);
  if (engine::CapsuleCollider* capsule = unit->Capsule()) capsule->isTrigger = false;
  Steps::Kinematic(unit, false);
}

void FallDownReaction::OnInterrupt() {
  StopListeningContacts();
  UnitUtils::RestoreLayer(Unit());
  Steps::Kinematic(Unit(), false);
}

}  // namespace game
