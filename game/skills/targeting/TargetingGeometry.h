#pragma once
// The small geometry the skill finders share. x is the side-on axis of the level, z its
// depth; a unit's facing d is its movement's DIRECTION (Right -1, Left 1).
//
// - Facing(u): the movement's current direction as -1 or 1; Right (-1) without a movement.
// - FrontEdge(u): u's x + its scaled capsule radius x its facing.
// - Contains(window, v): min(a, b) <= v <= max(a, b); both bounds belong to the window.
// - Window(unit, range, s): [e + near d s, e + far d s] with e the unit's front edge, d its
//   facing and s 1 ahead, -1 behind.
// - InStageRange(finder, u): u's x lies in the level's horizontal extent (the borders
//   service of the finder, else of u); a unit with no borders service anywhere is not
//   limited.
// - IsAlive(u): u has stats that say it is alive.

#include "engine/math/Vector2.h"

namespace game {

class AbstractUnit;

struct TargetingGeometry {
  static float Facing(AbstractUnit* unit);
  static float FrontEdge(AbstractUnit* unit);
  static bool Contains(engine::Vector2 window, float value);
  static engine::Vector2 Window(AbstractUnit* unit, engine::Vector2 range, float side);
  static bool InStageRange(AbstractUnit* finder, AbstractUnit* unit);
  static bool IsAlive(AbstractUnit* unit);
};

}  // namespace game
