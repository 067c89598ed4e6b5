/*
 * Moves a unit between physics layers and steers a struck unit toward a spot in front of its
 * attacker. The layer setters fetch a cached number and pass it to one shared helper, which
 * tolerates a null unit or an unknown layer. The steering is a coroutine that works out a point in
 * one frame and applies it in the next, so it checks its handles again after the wait.
 */
#include "game/units/UnitUtils.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"

namespace game {

namespace {

int Lookup(int& cache, const std::string& name) {
  // Only a found number (0 or more) sticks; a -1 leaves the cache negative, so the next call asks
  // again.
  if (cache < 0) cache = engine::LayerMask::NameToLayer(name);
  return cache;
}

void SetLayer(AbstractUnit* unit, int layer) {
  // With an unknown layer (-1) the unit silently keeps the layer it has.
  if (unit && layer >= 0) unit->gameObject().setLayer(layer);
}

}  // namespace

// Each layer: its name accessor and its number, looked up once it is known.
#define UNIT_LAYER(L, Text)                  \
  const std::string& UnitUtils::L##Name() {  \
    static const std::string name = Text;    \
    return name;                             \
  }                                          \
  int UnitUtils::L() {                       \
    static int cache = -1;                   \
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

void UnitUtils::UseSkillLayer(AbstractUnit* unit) { SetLayer(unit, SkillLayer()); }
void UnitUtils::UseProjectileLayer(AbstractUnit* unit) { SetLayer(unit, ProjectileLayer()); }
void UnitUtils::UseIgnoreRaycastLayer(AbstractUnit* unit) { SetLayer(unit, IgnoreRaycastLayer()); }
void UnitUtils::UseOutOfStageLayer(AbstractUnit* unit) { SetLayer(unit, OutOfStageLayer()); }

void UnitUtils::RestoreLayer(AbstractUnit* unit) {
  if (!unit) return;
  SetLayer(unit, unit->unitType == UnitType::Player ? PlayerLayer() : EnemyLayer());
}

engine::Routine UnitUtils::ControlDistance(AbstractUnit* unitPtr, AbstractUnit* targetPtr, float duration,
                                           engine::Vector2 bounds) {
  engine::Ref<AbstractUnit> unit(unitPtr);
  engine::Ref<AbstractUnit> target(targetPtr);
  if (!unit || !target || unit->unitType == UnitType::Player) co_return;
  AbstractMovement* targetMove = target->Movement();
  if (!targetMove) co_return;

  const float r = unit->CapsuleScaledRadius();
  const float minX = bounds.y + r;
  const float maxX = bounds.x - r;
  const DIRECTION startFacing = targetMove->currentDirection;
  // Carried from pass to pass, since SmoothDamp reads and updates it; resetting it inside the loop
  // would break the smoothing.
  engine::Vector3 velocity;
  float t = 0;
  while (t <= duration) {
    if (!unit || !target) co_return;
    AbstractMovement* facingNow = target->Movement();
    if (!facingNow || facingNow->currentDirection != startFacing) co_return;
    t += engine::Time::deltaTime();
    // Radii of 0.4 and 0.3 give a gap of 0.4 + 0.3 + 0.5 = 1.2 between the centres.
    const float gap = r + target->CapsuleScaledRadius() + DistanceToInflicter;
    const engine::Vector3 goal =
        target->transform().position() + engine::Vector3(gap, 0, 0) * DirectionValue(startFacing);
    engine::Vector3 next = engine::Vector3::SmoothDamp(unit->transform().position(), goal, velocity, 0.6f * duration,
                                                       engine::Time::deltaTime());
    // With bounds (10, -10) and r = 0.5, x stays within -9.5 to 9.5.
    next.x = engine::Mathf::Clamp(next.x, minX, maxX);
    co_await engine::NextFrame{};
    // The unit may have gone during the wait; the target is not needed until the loop's top checks
    // it.
    if (!unit) co_return;
    unit->transform().setPosition(next);
    if (AbstractMovement* move = unit->Movement()) move->StopMove();
  }
}

}  // namespace game
