/*
 * Finds an enemy that is in one of the wanted reactions, within reach of the finder and, unless
 * units in the ray are allowed, with nobody standing in between. Find filters the units around
 * through IsValid and HasTargetBetween, then picks from the survivors in a window ahead and,
 * unless forwardOnly, in the one behind. No result is kept between calls, so each Find judges the
 * scene as it stands.
 */
#include "game/skills/targeting/UnitWithReactionFinder.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CombatManager.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// The unit the collider belongs to (on its object or above it); none for other objects.
AbstractUnit* OwnerOf(engine::Collider* collider) {
  return collider ? collider->gameObject().GetComponentInParent<AbstractUnit>() : nullptr;
}

}  // namespace

UnitWithReactionFinder::UnitWithReactionFinder(AbstractUnit* unit, std::vector<ReactionType> typesForSearch,
                                               float zRange, float xRange, bool forwardOnly, bool allowUnitsInRay)
    : _unit(unit),
      _typesForSearch(std::move(typesForSearch)),
      _zRange(zRange),
      _xRange(xRange),
      _forwardOnly(forwardOnly),
      _allowUnitsInRay(allowUnitsInRay) {}

bool UnitWithReactionFinder::IsValid(AbstractUnit* unit) const {
  if (!unit) return false;
  CombatManager* hub = CombatManager::Of(unit);
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  if (!reactions) return false;
  bool searched = false;
  // One shared type is enough. An empty search list matches nothing, so no unit is valid then.
  for (ReactionType type : reactions->ActiveReactionTypes())
    if (std::find(_typesForSearch.begin(), _typesForSearch.end(), type) != _typesForSearch.end()) {
      searched = true;
      break;
    }
  return searched && TargetingGeometry::InStageRange(_unit.Get(), unit) && TargetingGeometry::IsAlive(unit);
}

AbstractUnit* UnitWithReactionFinder::Find() {
  AbstractUnit* finder = _unit.Get();
  IUnitCombat* combat = finder ? finder->Combat() : nullptr;
  if (!combat) return nullptr;
  std::vector<AbstractUnit*> candidates;
  for (AbstractUnit* unit : combat->EnemyAround()) {
    if (!unit || unit == finder || !IsValid(unit)) continue;
    // The ray test comes after IsValid, so a physics query is spent only on units that could be
    // chosen.
    if (!_allowUnitsInRay && HasTargetBetween(finder, unit)) continue;
    candidates.push_back(unit);
  }
  if (candidates.empty()) return nullptr;

  const float z = finder->transform().position().z;
  const engine::Vector2 depth(z - _zRange, z + _zRange);
  auto pick = [&](float side) -> AbstractUnit* {
    // The near bound 0 starts the window at the finder's own front edge: with edge 10, facing 1
    // and _xRange 4 it runs from 10 to 14 ahead and from 10 to 6 behind.
    const engine::Vector2 window = TargetingGeometry::Window(finder, {0, _xRange}, side);
    AbstractUnit* best = nullptr;
    float bestEdge = 0;
    for (AbstractUnit* unit : candidates) {
      const float edge = TargetingGeometry::FrontEdge(unit);
      if (!TargetingGeometry::Contains(window, edge)) continue;
      if (!TargetingGeometry::Contains(depth, unit->transform().position().z)) continue;
      if (!best || edge < bestEdge) {
        best = unit;
        bestEdge = edge;
      }
    }
    return best;
  };
  if (AbstractUnit* ahead = pick(1)) return ahead;
  return _forwardOnly ? nullptr : pick(-1);
}

// Judges by the first hit in the list that is not the finder's own. If that hit belongs to the
// target the way is free; another unit, or a collider with no unit, blocks it. No physics world or
// no hit counts as free.
bool UnitWithReactionFinder::HasTargetBetween(AbstractUnit* finder, AbstractUnit* target) {
  if (!finder || !target) return false;
  engine::PhysicsWorld* physics = engine::PhysicsWorld::OfCurrent();
  if (!physics) return false;
  engine::CapsuleCollider* capsule = finder->Capsule();
  const float h = capsule ? capsule->height * 0.5f : 0;
  const engine::Vector3 from = finder->transform().position();
  const engine::Vector3 to = target->transform().position();
  const engine::Vector3 origin(from.x, h, from.z);
  // Height is left out, so the ray runs level: 3 apart in x and 4 in z gives a length of 5.
  const engine::Vector3 delta(to.x - from.x, 0, to.z - from.z);
  const float distance = delta.Magnitude();
  // Two units on the same spot leave no direction to cast along, and the division by distance
  // below needs it above zero.
  if (distance <= 0) return false;
  const std::string& opponents =
      finder->unitType == UnitType::Enemy ? UnitUtils::PlayerLayerName() : UnitUtils::EnemyLayerName();
  // Only the skill layer and the opposing side's layer are hit, so units on other layers do not
  // block the way.
  const int mask = engine::LayerMask::GetMask({std::string_view(UnitUtils::SkillLayerName()), std::string_view(opponents)});
  for (const engine::RaycastHit& hit : physics->RaycastAll(origin, delta / distance, distance, mask)) {
    AbstractUnit* owner = OwnerOf(hit.collider);
    if (owner == finder) continue;
    return owner != target;
  }
  return false;
}

}  // namespace game
