/*
 * Picks a unit to strike and holds on to it while it qualifies. Target asks HasTarget, which
 * rechecks the kept unit and calls Find only when that check fails; Find gathers the valid enemies
 * around the finder, then Pick chooses among them by depth. IsTargetValid judges both the kept
 * target and new candidates, but the windows are tested in Find alone, so a kept target stays even
 * after it has moved out of them.
 */
#include "game/skills/targeting/TargetFinder.h"

#include <algorithm>
#include <cmath>

#include "game/combat/CombatManager.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"

namespace game {

TargetFinder::TargetFinder(CombatManager* combat, engine::Vector2 forwardRange, bool forwardOnly, bool onlyGrounded,
                           bool isRangeSkill, bool includeStates, std::vector<UNITSTATE> states)
    : _combat(combat),
      _forwardRange(forwardRange),
      _forwardOnly(forwardOnly),
      _onlyGrounded(onlyGrounded),
      _isRangeSkill(isRangeSkill),
      _includeStates(includeStates),
      _states(std::move(states)) {}

AbstractUnit* TargetFinder::Finder() const {
  CombatManager* combat = _combat.Get();
  return combat ? combat->Unit() : nullptr;
}

AbstractUnit* TargetFinder::Target() { return HasTarget() ? _target.Get() : nullptr; }

bool TargetFinder::HasTarget() {
  if (IsTargetValid(_target.Get())) return true;
  _target = Find();
  return _target.Get() != nullptr;
}

bool TargetFinder::PassesStateFilter(AbstractUnit* unit) const {
  UnitState* state = unit ? unit->State() : nullptr;
  // A unit without a state counts as unlisted, so it passes only when includeStates is false.
  const bool listed =
      state && std::find(_states.begin(), _states.end(), state->State()) != _states.end();
  return listed ? _includeStates : !_includeStates;
}

bool TargetFinder::IsTargetValid(AbstractUnit* unit) const {
  if (!unit) return false;
  if (!PassesStateFilter(unit)) return false;
  if (_onlyGrounded) {
    AbstractMovement* movement = unit->Movement();
    if (!movement || !movement->IsOnGround()) return false;
  }
  return TargetingGeometry::InStageRange(Finder(), unit) && TargetingGeometry::IsAlive(unit);
}

AbstractUnit* TargetFinder::Pick(const std::vector<AbstractUnit*>& candidates, engine::Vector2 window,
                                 engine::Vector2 depth, float z) const {
  AbstractUnit* best = nullptr;
  float bestDistance = 0;
  for (AbstractUnit* unit : candidates) {
    const float unitZ = unit->transform().position().z;
    if (!TargetingGeometry::Contains(window, TargetingGeometry::FrontEdge(unit))) continue;
    if (!TargetingGeometry::Contains(depth, unitZ)) continue;
    const float distance = std::fabs(unitZ - z);
    // The strict comparison keeps the earlier of equals: for z 0 and units at 2, -1 and 1, the one
    // at -1 wins.
    if (!best || distance < bestDistance) {
      best = unit;
      bestDistance = distance;
    }
  }
  return best;
}

AbstractUnit* TargetFinder::Find() {
  CombatManager* combat = _combat.Get();
  AbstractUnit* finder = Finder();
  if (!combat || !finder) return nullptr;
  std::vector<AbstractUnit*>& candidates = _candidates;
  // The list is a member reused between searches, so the units of the last search must go first;
  // otherwise they could be picked again without a new validity check.
  candidates.clear();
  // One captured reference, so the visitor fits in std::function's own room (no allocation).
  struct Gather {
    TargetFinder* self;
    AbstractUnit* finder;
  } gather{this, finder};
  combat->ForEachEnemyAround([&gather](AbstractUnit* unit) {
    if (unit != gather.finder && gather.self->IsTargetValid(unit)) gather.self->_candidates.push_back(unit);
  });
  if (candidates.empty()) return nullptr;

  float depthRange = RangeSkillDepth;
  if (!_isRangeSkill) {
    UnitStatsManager* stats = finder->StatsManager();
    // Without stats the half-width is 0, and only a unit at exactly the finder's z can match.
    depthRange = stats ? stats->StaticStats.GetStat(StaticStatsUtility::HIT_Z_RANGE) : 0;
  }
  const float z = finder->transform().position().z;
  // At z 5 with a half-width of 2 this spans 3 to 7.
  const engine::Vector2 depth(z - depthRange, z + depthRange);
  if (AbstractUnit* ahead = Pick(candidates, TargetingGeometry::Window(finder, _forwardRange, 1), depth, z))
    return ahead;
  if (_forwardOnly) return nullptr;
  return Pick(candidates, TargetingGeometry::Window(finder, _forwardRange, -1), depth, z);
}

}  // namespace game
