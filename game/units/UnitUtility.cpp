/*
 * Works out where units stand and face relative to each other, turns a unit toward an enemy, and
 * handles physics layers and wall-limited movement. Facing follows one convention: Right is the
 * side of smaller x, Left the side of larger x. Turning goes from a strict choice to a loose one:
 * keep facing a recent target, else pick someone in range ahead, else behind, else the nearest on
 * x. Layer numbers are cached by name in statics shared by all callers. ControlDistance is a
 * coroutine that spreads its movement over frames and passes each step through the wall check.
 */
#include "game/units/UnitUtility.h"

#include "game/units/IEnemyAttacker.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/foundation/utility/VectorUtility.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {

// A missing unit or movement counts as facing Right, so the range checks still get a direction.
DIRECTION Facing(AbstractUnit* unit) {
  AbstractMovement* m = unit ? unit->Movement() : nullptr;
  return m ? m->currentDirection : DIRECTION::Right;
}

// A unit without a stats manager passes as living and can still be turned to.
bool IsDead(AbstractUnit* unit) {
  UnitStatsManager* s = unit->StatsManager();
  return s && !s->IsAlive();
}

void TurnTo(AbstractUnit* unit, AbstractUnit* enemy) {
  if (AbstractMovement* m = unit->Movement()) m->SetDirection(UnitUtility::DirToTarget(unit, enemy));
}

}  // namespace

// With `from` at x 5 and `to` at x 2 the answer is Right; equal x gives Left.
DIRECTION UnitUtility::DirToTarget(const engine::Transform& from, const engine::Transform& to) {
  return from.position().x > to.position().x ? DIRECTION::Right : DIRECTION::Left;
}

DIRECTION UnitUtility::DirToTarget(AbstractUnit* unit, AbstractUnit* target) {
  return DirToTarget(unit->transform(), target->transform());
}

bool UnitUtility::IsFacingToTarget(AbstractUnit* unit, const engine::Transform& object) {
  if (!unit) return false;
  const float ux = unit->transform().position().x;
  const float ox = object.position().x;
  const DIRECTION facing = Facing(unit);
  // An object at exactly the unit's x is faced in neither direction.
  return (ox > ux && facing == DIRECTION::Left) || (ox < ux && facing == DIRECTION::Right);
}

// The gap between the capsules, not their centres: 3 apart with radii 0.5 and 0.4 gives 2.1, and
// overlapping units can give a negative value. Both pointers must be non-null.
float UnitUtility::DistanceToUnit(AbstractUnit* unit, AbstractUnit* target) {
  return engine::Vector3::Distance(unit->transform().position(), target->transform().position()) -
         unit->CapsuleScaledRadius() - target->CapsuleScaledRadius();
}

AbstractUnit* UnitUtility::ClosestEnemy(AbstractUnit* unit, const std::vector<AbstractUnit*>& activeEnemies) {
  if (!unit || unit->unitType != UnitType::Player) return nullptr;
  AbstractUnit* closest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (AbstractUnit* enemy : activeEnemies) {
    if (!enemy) continue;
    const float d = DistanceToUnit(unit, enemy);
    // On equal distances the later entry wins. Dead enemies are not filtered out here.
    if (d <= best) {
      best = d;
      closest = enemy;
    }
  }
  return closest;
}

int UnitUtility::RandomDirection() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->Random().Sign() : 1;
}

bool UnitUtility::IsEnemyInCorrectRange(AbstractUnit* unit, AbstractUnit* enemy, engine::Vector2 range, bool forward) {
  if (!unit || !enemy) return false;
  const float d = DirectionValue(Facing(unit));
  const float s = forward ? 1.0f : -1.0f;
  const float x = unit->transform().position().x;
  // At x 10 with range 1 to 3, a sign product of +1 spans 11 to 13 and one of -1 spans 9 to 7,
  // larger end first. Depth plays no part.
  return VectorUtility::IsBetween(engine::Vector2(x + range.x * d * s, x + range.y * d * s),
                                  enemy->transform().position().x);
}

bool UnitUtility::HasTargetsNearUnit(AbstractUnit* unit, engine::Vector2 range, const std::vector<AbstractUnit*>& targets) {
  for (AbstractUnit* t : targets)
    if (t && IsFacingToTarget(unit, t->transform()) && IsEnemyInCorrectRange(unit, t, range, true)) return true;
  return false;
}

// Takes the first living match in list order without comparing distances, so the order of the list
// decides. With lookAtFront false the range is mirrored to behind the unit.
bool UnitUtility::TurnToClosestEnemyInRange(AbstractUnit* unit, engine::Vector2 range, bool lookAtFront,
                                            const std::vector<AbstractUnit*>& around) {
  if (!unit) return false;
  for (AbstractUnit* enemy : around) {
    if (!enemy || IsDead(enemy)) continue;
    if (lookAtFront) {
      if (!IsFacingToTarget(unit, enemy->transform())) continue;
      if (!IsEnemyInCorrectRange(unit, enemy, range, true)) continue;
    } else if (!IsEnemyInCorrectRange(unit, enemy, range, false)) {
      continue;
    }
    TurnTo(unit, enemy);
    return true;
  }
  return false;
}

bool UnitUtility::TurnToClosestEnemyInRange(AbstractUnit* unit, engine::Vector2 range, bool lookAtFront) {
  IUnitCombat* combat = unit ? unit->Combat() : nullptr;
  return combat && TurnToClosestEnemyInRange(unit, range, lookAtFront, combat->EnemyAround());
}

void UnitUtility::TurnToNearEnemy(AbstractUnit* unit, engine::Vector2 range, const std::vector<AbstractUnit*>& around,
                                  const std::vector<AbstractUnit*>& lastTargets) {
  if (!unit || around.empty()) return;
  // A last target still ahead and in range ends the search, so the unit keeps its facing even when
  // someone else is closer.
  if (HasTargetsNearUnit(unit, range, lastTargets)) return;
  if (TurnToClosestEnemyInRange(unit, range, true, around)) return;
  if (TurnToClosestEnemyInRange(unit, range, false, around)) return;
  AbstractUnit* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  const float x = unit->transform().position().x;
  // This fallback ignores the range and does not skip dead enemies; on a tie the earlier entry
  // stays.
  for (AbstractUnit* enemy : around) {
    if (!enemy) continue;
    const float dx = std::fabs(enemy->transform().position().x - x);
    if (dx < best) {
      best = dx;
      nearest = enemy;
    }
  }
  if (nearest) TurnTo(unit, nearest);
}

void UnitUtility::TurnToNearEnemy(AbstractUnit* unit, engine::Vector2 range) {
  IUnitCombat* combat = unit ? unit->Combat() : nullptr;
  if (!combat) return;
  TurnToNearEnemy(unit, range, combat->EnemyAround(), combat->LastAttackTargets());
}

// ---- physics layers and distance control

namespace {

// A number once found is kept; a miss is kept for the layer table that gave it, so a name
// missing from the current table is not searched again on every call.
struct LayerLookup {
  int layer = -1;
  std::uint64_t missedIn = 0;  // the names' stamp of the last miss; 0: none
};

int Lookup(LayerLookup& cache, const std::string& name) {
  // A found number is kept for good, even if the layer table changes later; only a miss is looked
  // up again, once the stamp differs.
  if (cache.layer >= 0) return cache.layer;
  const std::uint64_t names = engine::LayerMask::NamesStamp();
  if (cache.missedIn == names) return -1;
  cache.layer = engine::LayerMask::NameToLayer(name);
  if (cache.layer < 0) cache.missedIn = names;
  return cache.layer;
}

void SetLayer(AbstractUnit* unit, int layer) {
  // A layer name that is not found gives -1, which leaves the unit on its present layer.
  if (unit && layer >= 0) unit->gameObject().setLayer(layer);
}

}  // namespace

// Each layer: its name accessor and its number, looked up once it is known.
#define UNIT_LAYER(L, Text)                  \
  const std::string& UnitUtility::L##Name() {  \
    static const std::string name = Text;    \
    return name;                             \
  }                                          \
  int UnitUtility::L() {                       \
    static LayerLookup cache;                \
    return Lookup(cache, L##Name());         \
  }

UNIT_LAYER(DefaultLayer, "Default")
UNIT_LAYER(WeaponLayer, "WeaponBody")
UNIT_LAYER(SkillLayer, "SkillUsing")
UNIT_LAYER(PlayerLayer, "Player")
UNIT_LAYER(EnemyLayer, "Enemy")
UNIT_LAYER(StageLayer, "stage")
UNIT_LAYER(EnvironmentLayer, "Environment")
UNIT_LAYER(AreaLayer, "AreaCollider")
UNIT_LAYER(ProjectileLayer, "Projectile")
UNIT_LAYER(IgnoreRaycastLayer, "Ignore Raycast")
UNIT_LAYER(OutOfStageLayer, "OutOfStage")
UNIT_LAYER(DestroyableLayer, "DestroyableObject")

#undef UNIT_LAYER

engine::Vector3 UnitUtility::ShortOfStageWalls(AbstractUnit* unit, const engine::Vector3& from, engine::Vector3 to) {
  const float dx = to.x - from.x;
  const int stage = StageLayer();
  if (std::fabs(dx) < 1e-5f || stage < 0) return to;
  const float radius = unit ? unit->CapsuleScaledRadius() : 0.0f;
  const engine::Vector3 origin(from.x, from.y + 0.5f, from.z);
  const engine::Vector3 direction(dx > 0 ? 1.0f : -1.0f, 0, 0);
  // The next-stage trigger shares the walls' layer and is walked through. Keeps no list: the
  // moves that call this every frame allocate nothing.
  engine::RaycastHit hit;
  // The ray reaches one radius past the goal because the body's edge arrives before its centre.
  // Going from x 2 to 5 with radius 0.5, a wall hit at distance 2 stops the centre at 3.5. A wall
  // already closer than the radius gives 0, so the unit stays at from.x instead of being pushed
  // back.
  if (engine::Physics::Raycast(origin, direction, hit, std::fabs(dx) + radius, 1 << stage, false))
    to.x = from.x + direction.x * std::max(0.0f, hit.distance - radius);
  return to;
}

void UnitUtility::UseSkillLayer(AbstractUnit* unit) { SetLayer(unit, SkillLayer()); }
void UnitUtility::UseProjectileLayer(AbstractUnit* unit) { SetLayer(unit, ProjectileLayer()); }
void UnitUtility::UseIgnoreRaycastLayer(AbstractUnit* unit) { SetLayer(unit, IgnoreRaycastLayer()); }
void UnitUtility::UseOutOfStageLayer(AbstractUnit* unit) { SetLayer(unit, OutOfStageLayer()); }

void UnitUtility::NotifyEnemyBehaviour(AbstractUnit* unit, const char* event) {
  // The cast yields null for a null unit or one that is no IEnemyAttacker, and the event is then
  // dropped.
  if (auto* enemy = dynamic_cast<IEnemyAttacker*>(unit)) enemy->SendBehaviourEvent(event);
}

void UnitUtility::RestoreLayer(AbstractUnit* unit) {
  if (!unit) return;
  SetLayer(unit, unit->unitType == UnitType::Player ? PlayerLayer() : EnemyLayer());
}

// Eases a non-player unit toward a spot at a fixed gap from the target, on the side given by the
// target's facing at the start. It ends early when either unit is gone or the target turns round.
// The references are checked on each pass because both units can be destroyed between frames.
engine::Routine UnitUtility::ControlDistance(AbstractUnit* unitPtr, AbstractUnit* targetPtr, float duration,
                                           engine::Vector2 bounds) {
  engine::Ref<AbstractUnit> unit(unitPtr);
  engine::Ref<AbstractUnit> target(targetPtr);
  if (!unit || !target || unit->unitType == UnitType::Player) co_return;
  AbstractMovement* targetMove = target->Movement();
  if (!targetMove) co_return;

  const float r = unit->CapsuleScaledRadius();
  // bounds.x is the upper edge and bounds.y the lower: (10, -10) with radius 0.5 keeps the centre
  // within -9.5 to 9.5.
  const float minX = bounds.y + r;
  const float maxX = bounds.x - r;
  const DIRECTION startFacing = targetMove->currentDirection;
  // Carries the smoothing speed from frame to frame; resetting it inside the loop would restart
  // the easing each time.
  engine::Vector3 velocity;
  float t = 0;
  while (t <= duration) {
    if (!unit || !target) co_return;
    AbstractMovement* facingNow = target->Movement();
    if (!facingNow || facingNow->currentDirection != startFacing) co_return;
    t += engine::Time::deltaTime();
    const float gap = r + target->CapsuleScaledRadius() + DistanceToInflicter;
    const engine::Vector3 goal =
        target->transform().position() + engine::Vector3(gap, 0, 0) * DirectionValue(startFacing);
    engine::Vector3 next = engine::Vector3::SmoothDamp(unit->transform().position(), goal, velocity, 0.6f * duration,
                                                       engine::Time::deltaTime());
    next.x = engine::Mathf::Clamp(next.x, minX, maxX);
    co_await engine::NextFrame{};
    // The unit may have vanished during the wait. The wall check then starts from where it stands
    // now, as other code may have moved it since `next` was worked out.
    if (!unit) co_return;
    next = ShortOfStageWalls(unit.Get(), unit->transform().position(), next);
    unit->transform().setPosition(next);
    if (AbstractMovement* move = unit->Movement()) move->StopMove();
  }
}

}  // namespace game
