/*
 * Answers the combat hub's questions about nearby opponents from a single cached target. The list,
 * the visitor, the distance and the downed check all go through Target(), so assigning unitTarget
 * redirects them together.
 */
#include "game/combat/EnemyCombatManager.h"

#include <limits>

#include "engine/core/Engine.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitType.h"
#include "game/units/UnitUtility.h"

namespace game {

// The scene is scanned only while the reference is empty; with no player unit present, each call
// scans again.
AbstractUnit* EnemyCombatManager::Target() {
  if (unitTarget) return unitTarget.Get();
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  for (AbstractUnit* unit : engine->FindObjectsOfType<AbstractUnit>())
    if (unit->unitType == UnitType::Player && unit != Unit()) {
      unitTarget = unit;
      break;
    }
  return unitTarget.Get();
}

void EnemyCombatManager::Ready() {
  // The block pose is dropped before the base class makes the hub ready.
  if (AbstractUnit* unit = Unit())
    if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->Defend(false, -1);
  CombatManager::Ready();
}

std::vector<AbstractUnit*> EnemyCombatManager::EnemyAround() const {
  // Target() may fill the cache, hence the cast in a const method.
  auto* self = const_cast<EnemyCombatManager*>(this);
  if (AbstractUnit* target = self->Target()) return {target};
  return {};
}

void EnemyCombatManager::ForEachEnemyAround(const std::function<void(AbstractUnit*)>& visit) const {
  if (AbstractUnit* target = const_cast<EnemyCombatManager*>(this)->Target()) visit(target);
}

float EnemyCombatManager::MinDistanceToTarget() {
  AbstractUnit* target = Target();
  // The largest float reads as "out of reach" when compared with an attack range.
  if (!target || !Unit()) return std::numeric_limits<float>::max();
  return UnitUtility::DistanceToUnit(Unit(), target);
}

bool EnemyCombatManager::IsNearbyEnemyDown() {
  AbstractUnit* self = Unit();
  AbstractUnit* target = Target();
  if (!self || !target) return false;
  if (!UnitUtility::IsFacingToTarget(self, target->transform())) return false;
  UnitStatsManager* stats = self->StatsManager();
  // Without stats the range is 0, so only a target at the very same position passes.
  const float range = stats ? stats->StaticStats.GetStat(StaticStatsUtility::GROUNDED_ATTACK_RANGE) : 0;
  if (engine::Vector3::Distance(self->transform().position(), target->transform().position()) > range) return false;
  UnitState* state = target->State();
  return state && state->State() == UNITSTATE::KNOCKDOWNGROUNDED;
}

}  // namespace game
