/*
 * Turns a destination into a unit direction on the ground for one enemy. GetDirection first asks
 * Aim for the point to head for, then lets Flock recompute the crowd vectors, and finally adds
 * separationTarget to the heading. Flock has to run before that sum, because it rewrites the field
 * being added. The vectors stay in the object afterwards, which is what Cohesion and Separation
 * report.
 */
#include "game/enemies/NavMeshMovement.h"

#include <algorithm>

#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/EnemyController.h"
#include "game/units/AbstractMovement.h"
#include "game/units/EnemyManager.h"
#include "game/units/UnitUtility.h"

namespace game {

const engine::FieldTable<NavMeshMovementSettings>& NavMeshMovementSettings::JsonFields() {
  using S = NavMeshMovementSettings;
  static const auto table = engine::FieldTable<S>()
                                .Field("neighborDistance", &S::neighborDistance)
                                .Field("lookAheadDistance", &S::lookAheadDistance)
                                .Field("alignmentWeight", &S::alignmentWeight)
                                .Field("cohesionWeight", &S::cohesionWeight)
                                .Field("separationWeight", &S::separationWeight);
  return table;
}

engine::Vector3 NavMeshMovement::Aim(engine::Vector3 destination, float speed) {
  engine::NavMeshAgent* agent = _enemy.Agent();
  if (!agent) return destination;
  // Puts the agent where the unit stands, so the path is planned from the real position.
  agent->Warp(_enemy.transform().position());
  const AbstractMovement* movement = _enemy.Movement();
  // A negative speed means unset and falls back to the run speed, or to the agent's current speed
  // without a movement. Zero is taken as given.
  agent->speed = speed >= 0 ? speed : (movement ? movement->move.runSpeed : agent->speed);
  if (!agent->SetDestination(destination)) return destination;
  // Planned afresh every call: the destination moves with the hero, and a partial path
  // must not stay stale.
  agent->CalculatePath(destination, path);
  engine::Vector3 aim = path.cornerCount() >= 4 ? path.corners[3] : destination;
  aim.y = 0;
  return aim;
}

void NavMeshMovement::Flock() {
  alignment = cohesion = separation = separationTarget = {};
  const engine::Vector3 own = _enemy.transform().position();
  AbstractUnit* target = _enemy.UnitTarget();
  float maxDistance = 0;
  int neighbours = 0;
  const float reach = settings.neighborDistance;
  EnemyManager::ForEachActive([&](AbstractUnit* unit) {
    if (unit == &_enemy) return;
    // Measured before the reach test, so units too far away to be neighbours still count for the
    // largest distance.
    if (target) maxDistance = std::max(maxDistance, UnitUtility::DistanceToUnit(unit, target));
    const engine::Vector3 other = unit->transform().position();
    const float d = engine::Vector3::Distance(own, other);
    // This also protects the division below: a reach of zero or less lets no unit through.
    if (d >= reach) return;
    auto* enemy = dynamic_cast<EnemyController*>(unit);
    engine::NavMeshAgent* agent = enemy ? enemy->ExistingAgent() : nullptr;
    if (agent) alignment += agent->velocity();
    cohesion += other;
    // Nearer neighbours weigh more: with a reach of 8, one at distance 2 adds length 6 and one at
    // distance 6 adds length 2.
    separation += (other - own).Normalized() * (reach * (1 - d / reach));
    ++neighbours;
  });
  if (neighbours > 0) {
    const float n = static_cast<float>(neighbours);
    alignment = (alignment * (1 / n)).Normalized() * settings.alignmentWeight;
    cohesion = (cohesion * (1 / n) - own).Normalized() * settings.cohesionWeight;
    // The sum points toward the neighbours, so the minus turns it into a push away.
    separation = separation * (-1 / n);
  }
  const float ownDistance = target ? UnitUtility::DistanceToUnit(&_enemy, target) : 0;
  // Own distance 3 with the farthest other at 6 gives 0.5. Without a target both distances are 0
  // and so is the push.
  const float factor = maxDistance > 0 ? std::clamp(ownDistance / maxDistance, 0.0f, 1.0f) : (ownDistance > 0 ? 1.0f : 0.0f);
  // Normalizing drops the strength of the sum, so only weight and factor set the length: 0.6 times
  // 0.5 is 0.3.
  separationTarget = separation.Normalized() * (settings.separationWeight * factor);
}

engine::Vector3 NavMeshMovement::GetDirection(engine::Vector3 destination, float speed) {
  const engine::Vector3 aim = Aim(destination, speed);
  Flock();
  engine::Vector3 toAim = aim - _enemy.transform().position();
  // Height is dropped before normalizing, or it would use up part of the unit length and weaken
  // the heading against the push.
  toAim.y = 0;
  engine::Vector3 direction = toAim.Normalized() + separationTarget;
  direction.y = 0;
  return direction.Normalized();
}

}  // namespace game
