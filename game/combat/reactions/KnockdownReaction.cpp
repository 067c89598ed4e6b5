/*
 * Carries a unit from the hit that knocks it down to the moment it begins to fall. Start checks
 * that the hub has a last hit, Knockdown clears what the unit was doing and runs Throw, and Throw
 * advances by physics steps until it calls Complete, after which OnComplete hands over to
 * FallDown. Throw works through a raw pointer to the reaction, so its routine must be stopped
 * before the reaction is destroyed.
 */
#include "game/combat/reactions/KnockdownReaction.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

using Steps = KnockdownReactionSteps;

namespace {

// Either condition is enough: a unit at height 0.2 counts as low even when airborne, and one at
// 0.5 still counts while its movement reports the floor. The height is the transform's own y, not
// a distance to the ground below. The unit must not be null.
bool OnFloorOrLow(AbstractUnit* unit, AbstractMovement* movement) {
  return (movement && movement->IsOnFloor()) || unit->transform().position().y < KnockdownReaction::LaunchHeight;
}

}  // namespace

KnockdownReaction::~KnockdownReaction() { StopRoutine(); }

void KnockdownReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void KnockdownReaction::Start() {
  CombatManager* hub = Combat();
  if (!hub || !hub->LastHit.dmg) {
    Interrupt();
    return;
  }
  Knockdown(hub->LastHit.dmg);
}

void KnockdownReaction::Knockdown(const DamageObjectPtr& hit) {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  // Ends a throw still in progress, so that two routines never drive the same body's velocity.
  StopRoutine();
  unit->RecoveryState();
  if (CombatManager* hub = Combat()) hub->ComboInterrupted();
  UnitUtils::UseSkillLayer(unit);
  if (AbstractMovement* movement = unit->Movement()) {
    movement->StopForce();
    movement->StopMove();
  }
  if (UnitStatsManager* stats = unit->StatsManager())
    if (stats->Resources) stats->Resources->ResourceOperations().Set(UnitResourcesList::takedHits, 0);
  RunRoutine(Throw(this, hit->inflictor, hit->effects.knockDownAnimationIndex, hit));
  if (hit->effects.sound && !hit->effects.sound->Key.empty())
    GlobalAudioPlayer::PlaySFXAtPosition(*hit->effects.sound, unit->transform().position() + engine::Vector3::up());
}

// The parameters are held by value because the routine outlives the call that starts it: the
// shared pointer keeps the hit alive across the waits, and the attacker is looked up from its
// reference when the body runs.
engine::Routine KnockdownReaction::Throw(KnockdownReaction* self, engine::Ref<AbstractUnit> attackerRef, int variant,
                                         DamageObjectPtr hit) {
  AbstractUnit* unit = self->Unit();
  if (!unit) co_return;
  AbstractMovement* movement = unit->Movement();
  engine::Rigidbody* rb = unit->Rb();

  UnitUtils::UseSkillLayer(unit);
  Steps::SetState(unit, UNITSTATE::KNOCKDOWN);
  if (rb) rb->velocity = engine::Vector3::zero();
  if (movement) movement->Gravity(true);
  AbstractUnit* attacker = attackerRef.Get();
  // The new direction is the opposite of the attacker's own, not worked out from positions: an
  // attacker facing Right turns the unit Left.
  if (movement && attacker && attacker != unit && !hit->overridedData.disableAutoRotation)
    if (AbstractMovement* attackerMovement = attacker->Movement())
      movement->SetDirection(attackerMovement->Direction() == DIRECTION::Right ? DIRECTION::Left : DIRECTION::Right);
  if (movement) movement->CancelJump();
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->SetTrigger("KnockDown_Up", variant);
  co_await engine::PhysicsStep{};

  // Read after the turn above, so the throw goes backwards from the new facing.
  const float facing = movement ? DirectionValue(movement->Direction()) : 1.0f;
  UnitStatsManager* stats = unit->StatsManager();
  const float forward = stats ? stats->StaticStats.GetStat(StaticStatsUtility::KNOCK_DOWN_FORWARD_FORCE) : 0.0f;
  const float up = stats ? stats->StaticStats.GetStat(StaticStatsUtility::KNOCK_DOWN_UP_FORCE) : 0.0f;
  // With facing 1, a forward force of 4 and an up force of 6 the launch is (-4, 6, 0). Without
  // stats it is zero and the deadline ends the wait.
  const engine::Vector3 launch(forward * -facing, up, 0);

  // A unit that cannot leave the floor (no up force, a ceiling, a frozen body) or never
  // starts to fall must not stay thrown for ever.
  const float limit = Steps::WaitLimit(unit);
  // One deadline covers both waits: with a limit of 3 s, a unit that needs 1 s to leave the floor
  // has 2 s left to start falling.
  const float deadline = engine::Time::time() + limit;
  bool timedOut = false;
  while (OnFloorOrLow(unit, movement)) {
    if (engine::Time::time() >= deadline) {
      timedOut = true;
      break;
    }
    co_await engine::PhysicsStep{};
    if (rb) rb->velocity = launch;
  }
  // A vertical velocity of exactly 0 still counts as rising, so the wait goes on until the first
  // downward speed. Without a rigidbody there is nothing to wait for.
  while (!timedOut && rb && rb->velocity.y >= 0) {
    if (engine::Time::time() >= deadline) {
      timedOut = true;
      break;
    }
    co_await engine::PhysicsStep{};
  }
  if (timedOut)
    engine::Debug::LogWarning(engine::Format("Knockdown of {0} did not take off and fall within {1} s; it falls from here",
                                             unit->gameObject().name(), limit));
  self->Complete();
}

void KnockdownReaction::OnComplete() {
  // Uses the hub's last hit as it is now, which may be newer than the one that started the throw.
  if (CombatManager* hub = Combat()) hub->StartReaction(ReactionType::FallDown, hub->LastHit.dmg);
}

// Completion leaves the skill layer in place for the fall that follows; an interruption has no
// such successor here, so the layer is restored.
void KnockdownReaction::OnInterrupt() { UnitUtils::RestoreLayer(Unit()); }

}  // namespace game
