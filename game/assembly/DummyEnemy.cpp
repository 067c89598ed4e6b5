/*
 * Runs a basic enemy's death and revival by passing each change on to the stats, reactions,
 * movement, animator, layer and state components, most of which may be absent. The stats manager's
 * dead flag guards both ways: Death acts only on a living unit, Revive only on a dead one.
 */
#include "game/assembly/DummyEnemy.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/units/EnemyManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

void DummyEnemy::RequestDeath() {
  UnitStatsManager* stats = StatsManager();
  // Zero HP counts as dead; without a stats manager the request is ignored.
  if (stats && stats->CurrentHP() <= 0) Death();
}

void DummyEnemy::Death() {
  UnitStatsManager* stats = StatsManager();
  if (!stats || stats->IsDead()) return;
  // Set before anything is interrupted, so a nested Death call from that work returns at the check
  // above.
  stats->IsDead(true);
  IsActive(false);
  // A death ends whatever the body was doing: its reactions first (they give back layers and
  // kinematic bodies), then its routines.
  if (auto* hub = CombatManager::Of(this))
    if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
  RecoveryState();
  if (AbstractMovement* m = Movement()) {
    m->StopMove();
    m->Death();
  }
  if (AbstractUnitAnimator* animator = UnitAnimator()) animator->Death(true, -1);
  UnitUtils::UseIgnoreRaycastLayer(this);
  if (UnitState* s = State()) s->State(UNITSTATE::DEATH);
  EnemyManager::Death(this);
}

void DummyEnemy::Revive() {
  UnitStatsManager* stats = StatsManager();
  if (!stats || !stats->IsDead()) return;
  stats->IsDead(false);
  if (HealthSystem* h = Health()) h->AddHealth(h->MaxHp());
  UnitUtils::RestoreLayer(this);
  if (AbstractUnitAnimator* animator = UnitAnimator()) animator->Death(false, -1);
  ResetState();
}

void DummyEnemy::ResetState() {
  if (UnitState* s = State()) s->State(UNITSTATE::IDLE);
}

}  // namespace game
