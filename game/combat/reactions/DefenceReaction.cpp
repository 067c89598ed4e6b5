/*
 * Plays a unit's block: it holds the guard for a fixed time, loses a reduced share of the hit's
 * damage and then reports ready. Accept fetches the record, Start sets the pose, sound, damage and
 * timer, and the timer calls Complete. The kinematic setting made in Start is undone on both
 * completion and interruption.
 */
#include "game/combat/reactions/DefenceReaction.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

using Steps = KnockdownReactionSteps;

void DefenceReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  SetRecord(visitor.Visit(*this, receivedDamage));
}

void DefenceReaction::Start() {
  DefenceReactionData* data = Data();
  AbstractUnit* unit = Unit();
  if (!data || !unit) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  unit->RecoveryState();
  UnitUtility::NotifyEnemyBehaviour(unit, "Defend");
  // May be null: the block then plays with variant -1, costs no health and keeps no distance.
  const DamageObject* hit = data->damageForEvade.get();
  Steps::Kinematic(unit, true);
  Steps::SetState(unit, UNITSTATE::DEFEND);
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->Defend(true, hit ? hit->effects.defenceIndex : -1);
  UnitStatsManager* stats = unit->StatsManager();
  const engine::Vector3 above = unit->transform().position() + engine::Vector3::up();
  if (stats && !stats->sounds.defenceHitSFX.Key.empty())
    GlobalAudioPlayer::PlaySFXAtPosition(stats->sounds.defenceHitSFX, above);
  if (hit && stats)
    if (HealthSystem* health = unit->Health())
      health->SubstractHealth(hit->data.damage * stats->StaticStats.GetStat(StaticStatsUtility::DEFENCE_DAMAGE_DECREASE));
  RunRoutine(RoutineExtension::WaitAndStart(data->minimalDuration, [this]() { Complete(); }));
  // Uses the same duration as the timer above, so keeping away from the attacker is asked for as
  // long as the guard is held.
  if (hit) KeepDistance(hit->Inflictor(), data->minimalDuration);
}

void DefenceReaction::OnComplete() {
  AbstractUnit* unit = Unit();
  Steps::Kinematic(unit, false);
  if (AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr) animator->Defend(false, -1);
  if (CombatManager* combat = Combat()) combat->Ready();
}

// Ready is not called here, unlike on completion, so whatever interrupts the block decides what
// the unit does next.
void DefenceReaction::OnInterrupt() { Steps::Kinematic(Unit(), false); }

}  // namespace game
