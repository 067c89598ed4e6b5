#pragma once
// The web shot: balls of web thrown at the enemy; one that hits wraps him up (WebDisable), so
// the launcher can then pull him or throw him. Type WebShoot (512).
//
// - Available: the base test, an enemy found by the web target finder over usageRange (ahead,
//   else behind) and alive, and that enemy on the ground.
// - Use: ATTACK, the hero stops; the routine turns him to the enemy, plays shootAnimation for
//   its length x skillDurationScale, turns him back (returnToNormalRotationDuration) and
//   completes (IDLE).
// - On the clip's events every shot of that eventName, in list order, fires: a copy of its
//   hit (isLast, not part of a whole hit, reaction WebDisable) flies from its anchor bone
//   toward the enemy's chest as the projectile template projectileKey; an unknown template
//   logs "Projectile with key {key} not found!" and fires nothing; the shot's sound plays
//   either way.
// - The end clears the hero's TakeDamageOnly, drops the events and forgets the enemy.

#include "engine/routine/Routine.h"
#include "game/skills/web/AbstractWebSkill.h"
#include "game/skills/web/WebShootSkillModel.h"

namespace engine {
class Engine;
}

namespace game {

class WebShootSkill : public AbstractWebSkill<WebShootSkillModel> {
 public:
  using AbstractWebSkill::AbstractWebSkill;

  // The web ball's projectile template "webBall" (registered once per engine).
  static void RegisterTemplates(engine::Engine& engine);

  SkillType Type() const override { return SkillType::WebShoot; }
  bool IsAvailable() override;

 protected:
  void OnUse() override;
  void OnSkillComplete() override;
  void OnInterrupt() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Shoot(WebShootSkill* self);
  void Fire(const SingleWebShootData& shot);
  void End();
};

}  // namespace game
