#pragma once
// The physics layers units move between, and keeping a hit unit pressed against its
// attacker.
//
// Layers: each number is looked up by name in the current engine's layer table the first
// time it is found, then kept (content fixes the numbers). Use*Layer and RestoreLayer set the
// unit's own object only; its children keep their layers. RestoreLayer: "Player" for a
// Player unit, "Enemy" otherwise.
//
// ControlDistance(unit, target, duration, bounds): a routine (the reactions start it on the
// unit). For a Player unit it ends at once. Otherwise, with r the unit's scaled capsule
// radius, x is kept within [bounds.y + r, bounds.x - r] (bounds is the level's horizontal
// axis, x the larger) and the goal is just in front of the target:
//   goal = target position + (r + target radius + DistanceToInflicter, 0, 0) x target facing.
// Every frame while t <= duration and the target faces as it did at the start: t grows by
// the frame time, the next point is the smooth damp of the unit's position toward the
// recomputed goal (smoothing time 0.6 x duration, x clamped), and on the following frame the
// unit is put there and its locomotion stops. The routine holds weak handles and ends when
// the unit or the target is gone.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"

namespace game {

class AbstractUnit;

struct UnitUtils {
  static constexpr float DistanceToInflicter = 0.5f;

  static const std::string& DefaultLayerName();
  static const std::string& WeaponLayerName();
  static const std::string& SkillLayerName();
  static const std::string& PlayerLayerName();
  static const std::string& EnemyLayerName();
  static const std::string& StageLayerName();
  static const std::string& EnvironmentLayerName();
  static const std::string& AreaLayerName();
  static const std::string& ProjectileLayerName();
  static const std::string& IgnoreRaycastLayerName();
  static const std::string& OutOfStageLayerName();
  static const std::string& DestroyableLayerName();

  // Layer numbers; -1 while the name is unknown to the current engine.
  static int DefaultLayer();
  static int WeaponLayer();
  static int SkillLayer();
  static int PlayerLayer();
  static int EnemyLayer();
  static int StageLayer();
  static int EnvironmentLayer();
  static int AreaLayer();
  static int ProjectileLayer();
  static int IgnoreRaycastLayer();
  static int OutOfStageLayer();
  static int DestroyableLayer();

  static void UseSkillLayer(AbstractUnit* unit);
  static void UseProjectileLayer(AbstractUnit* unit);
  static void UseIgnoreRaycastLayer(AbstractUnit* unit);
  static void UseOutOfStageLayer(AbstractUnit* unit);
  static void RestoreLayer(AbstractUnit* unit);

  static engine::Routine ControlDistance(AbstractUnit* unit, AbstractUnit* target, float duration,
                                         engine::Vector2 bounds);
};

}  // namespace game
