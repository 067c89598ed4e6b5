#pragma once
// The flame strike: the unit fires rockets from the gun it holds; each rocket flies to a
// random point near the target, marked on the ground by a landing indicator, and explodes
// there with a splash. Type FlameStrike (262144).
//
// - Target: within usageRange ahead only, in the air too, depth by "hitZRange", any state;
//   the kept target while the finder still accepts it, else a new search.
// - Available: the base test, a target and a held weapon.
// - Use: ATTACK, the events subscribed, shootAnimation plays, then the skill completes.
// - Each "shoot": a copy of MissleDamage (not the last hit of anything) leaves the held
//   weapon as ProjectileName; its impact point is the target's position plus a random point
//   of the unit disc scaled by a draw in AttackRadius, at height 0.1; the rocket steers to it
//   from MoveToTargetDelay after the launch on, explodes within distanceToExplode of it with
//   splashRadius and explodeSound, and a landing indicator (pool "LandIndicator") marks it.
//   No weapon by then fires nothing (logged); a target gone meanwhile is aimed at where it
//   was last seen.
// - Ends: the events dropped; completion sets IDLE, interruption stops the animation.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/SkillStateMachine.h"
#include "game/skills/flame/FlameStrikeSkillModel.h"
#include "game/skills/targeting/TargetFinder.h"

namespace engine {
class Engine;
}

namespace game {

class Projectile;
class WeaponController;

class FlameStrikeSkill : public AbstractActiveSkill<FlameStrikeSkillModel> {
 public:
  // The pool key of the ground marker.
  static inline const char* const LandIndicatorKey = "LandIndicator";

  FlameStrikeSkill(AbstractUnit* unit, const FlameStrikeSkillModel& model);

  SkillType Type() const override { return SkillType::FlameStrike; }
  bool IsAvailable() override;
  AbstractUnit* Target() const { return _target.Get(); }

  // The "rocket" shot and the "LandIndicator" marker as object templates; twice does nothing.
  static void RegisterTemplates(engine::Engine& engine);
  // Where a rocket comes down for a target at `target`, with the two draws given: c in the
  // unit disc, r in [AttackRadius.x, AttackRadius.y].
  static engine::Vector3 ImpactPoint(const engine::Vector3& target, engine::Vector2 c, float r);

 protected:
  void OnInterrupt() override;
  void OnSkillComplete() override;
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(FlameStrikeSkill* skill);
  WeaponController* HeldWeapon() const;
  void LaunchRocket();

  std::unique_ptr<TargetFinder> _finder;
  SkillStateMachine _stateMachine;
  engine::Ref<AbstractUnit> _target;
  engine::Vector3 _lastTargetPosition;
};

}  // namespace game
