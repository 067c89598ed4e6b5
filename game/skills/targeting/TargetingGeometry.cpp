/*
 * Answers where a unit faces, reaches and stands, for the finders that choose targets. FrontEdge
 * builds on Facing and Window on both, so turning a unit moves its front edge and flips its
 * window.
 */
#include "game/skills/targeting/TargetingGeometry.h"

#include <algorithm>

#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitStatsManager.h"

namespace game {

float TargetingGeometry::Facing(AbstractUnit* unit) {
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  const DIRECTION facing = movement ? movement->Direction() : DIRECTION::Right;
  return facing == DIRECTION::Left ? 1.0f : -1.0f;
}

float TargetingGeometry::FrontEdge(AbstractUnit* unit) {
  if (!unit) return 0;
  return unit->transform().position().x + unit->CapsuleScaledRadius() * Facing(unit);
}

bool TargetingGeometry::Contains(engine::Vector2 window, float value) {
  // Min and max are needed because Window returns its bounds in falling order when facing times
  // side is negative.
  return value >= std::min(window.x, window.y) && value <= std::max(window.x, window.y);
}

engine::Vector2 TargetingGeometry::Window(AbstractUnit* unit, engine::Vector2 range, float side) {
  const float edge = FrontEdge(unit);
  const float d = Facing(unit);
  // Both sides are measured from the front edge: with edge 10, facing 1 and range (1, 3), side 1
  // gives 11 to 13 and side -1 gives 9 to 7.
  return {edge + range.x * d * side, edge + range.y * d * side};
}

bool TargetingGeometry::InStageRange(AbstractUnit* finder, AbstractUnit* unit) {
  if (!unit) return false;
  IGameBordersService* borders = finder ? finder->GameBordersService() : nullptr;
  if (!borders) borders = unit->GameBordersService();
  if (!borders) return true;
  return Contains(borders->HorizontalAxis(), unit->transform().position().x);
}

bool TargetingGeometry::IsAlive(AbstractUnit* unit) {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  return stats && stats->IsAlive();
}

}  // namespace game
