#include "game/combat/PlayerCombatManager.h"

#include <limits>

#include "game/enemies/EnemyManager.h"
#include "game/units/AbstractUnit.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

std::vector<AbstractUnit*> PlayerCombatManager::EnemyAround() const { return EnemyManager::activeEnemies(); }

float PlayerCombatManager::MinDistanceToTarget() {
  float best = std::numeric_limits<float>::max();
  AbstractUnit* hero = Unit();
  if (!hero) return best;
  for (AbstractUnit* enemy : EnemyManager::activeEnemies()) {
    if (!UnitUtility::IsFacingToTarget(hero, enemy->transform())) continue;
    best = std::min(best, UnitUtility::DistanceToUnit(hero, enemy));
  }
  return best;
}

bool PlayerCombatManager::IsNearbyEnemyDown() {
  AbstractUnit* hero = Unit();
  UnitStatsManager* stats = hero ? hero->StatsManager() : nullptr;
  if (!stats) return false;
  const float range = stats->StaticStats.GetStat(StaticStatsUtility::GROUNDED_ATTACK_RANGE);
  for (AbstractUnit* enemy : EnemyManager::activeEnemies()) {
    if (!UnitUtility::IsFacingToTarget(hero, enemy->transform())) continue;
    if (engine::Vector3::Distance(hero->transform().position(), enemy->transform().position()) > range) continue;
    UnitState* state = enemy->State();
    if (state && state->State() == UNITSTATE::KNOCKDOWNGROUNDED) return true;
  }
  return false;
}

}  // namespace game
