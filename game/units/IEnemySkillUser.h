#pragma once
// What the enemy-only skills (the gun attack walking into view, the weapon pick-up walking to
// a dropped weapon) ask of the enemy they run on; the enemy controller (game/enemies)
// implements it. A skill on any other unit finds none and does without.

#include "engine/math/Vector3.h"

namespace game {

class CameraFollow;

class IEnemySkillUser {
 public:
  virtual ~IEnemySkillUser() = default;
  // Inside the battle camera's follow area widened by CameraAreaFollow (true without a camera).
  virtual bool InViewCamera() = 0;
  // The battle camera's follow rig, or null.
  virtual CameraFollow* BattleCamera() = 0;
  virtual float CameraAreaFollow() const = 0;
  // Steers toward `point` (speed -1: the usual speed); true once within stopRadius.
  virtual bool MoveToPoint(engine::Vector3 point, float speed, float stopRadius, bool isRun) = 0;
  // Turns to face the enemy's target.
  virtual void LookAtTarget() = 0;
};

}  // namespace game
