/*
 * Plays a dodge whose length is fixed at the start and ends it by a timer. Accept stores the
 * record the visitor returns; Start reads the hit from it, picks the duration and hands that same
 * value to the completion routine and to the distance keeping, so both cover the same span. Both
 * ending paths return the unit to IDLE, but an interruption leaves out Ready.
 */
#include "game/combat/reactions/EvadeReaction.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

void EvadeReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void EvadeReaction::Start() {
  EvadeReactionData* data = Data();
  AbstractUnit* unit = Unit();
  if (!data || !unit) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  // Must come before the two routines below are started, because it stops every routine of the
  // unit.
  unit->RecoveryState();
  UnitUtility::NotifyEnemyBehaviour(unit, "Evade");
  const DamageObject* hit = data->damageForEvade.get();
  if (UnitState* state = unit->State()) state->State(UNITSTATE::EVADE);
  float duration = 0;
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) {
    // Evasion returns the variant it really chose, which matters for -1, where the length can't be
    // looked up from the requested index.
    const int variant = animator->Evasion(hit ? hit->effects.evasionIndex : -1);
    // A hit with a trigger makes the dodge as long as the attack: if that preset lasts 0.9 s and
    // the evade variant 0.6 s, the unit dodges for 0.9 s. Without an animator the duration stays
    // 0.
    duration = !hit || hit->attackTrigger.parameterName.empty()
                   ? animator->preset.GetDuration(AbstractUnitAnimator::evasionTrigger, variant)
                   : animator->preset.GetDuration(hit->attackTrigger);
  }
  if (UnitStatsManager* stats = unit->StatsManager())
    if (!stats->sounds.evadeHitSFX.Key.empty())
      GlobalAudioPlayer::PlaySFXAtPosition(stats->sounds.evadeHitSFX,
                                           unit->transform().position() + engine::Vector3::up());
  RunRoutine(RoutineExtension::WaitAndStart(duration, [this]() { Complete(); }));
  if (hit) KeepDistance(hit->Inflictor(), duration);
}

void EvadeReaction::OnComplete() {
  if (AbstractUnit* unit = Unit())
    if (UnitState* state = unit->State()) state->State(UNITSTATE::IDLE);
  if (CombatManager* combat = Combat()) combat->Ready();
}

void EvadeReaction::OnInterrupt() {
  if (AbstractUnit* unit = Unit())
    if (UnitState* state = unit->State()) state->State(UNITSTATE::IDLE);
}

}  // namespace game
