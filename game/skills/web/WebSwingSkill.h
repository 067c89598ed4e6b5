#pragma once
// The web swing: the hero swings forward on a web anchored in the air ahead of him and hits
// the enemies he passes. Type WebSwing (1024). The swing clip carries him; the skill frees his
// body from gravity and from solid contact meanwhile.
//
// - Available: the base test, the nearest enemy in front at least minimalDistance away (none
//   in front: any distance), and no "AreaCollider" or "stage" collider within the capsule's
//   radius + 1.7 ahead at half his height.
// - Use: ATTACK, the capsule a trigger, gravity off; the clip plays and the swing completes
//   after skillDurationScale of it. Clip events: "startJump" invulnerable (once per use);
//   "check4HitStart"/"check4HitEnd" the hit box on (damageObject) and off; "spawnWeb" the
//   invulnerability off and a web from the right hand to an anchor webConstraintOffset ahead
//   and up; "despawnWeb" the web let go at the hand.
// - A solid (not trigger) "stage" collider touched on the way breaks the swing off: the
//   hero is IDLE, his animator back to idle.
// - Every end: the web let go, invulnerability, trigger and gravity restored, the hit box off,
//   the anchor destroyed. Completion leaves him IDLE.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/web/RopeWebRenderer.h"
#include "game/skills/web/WebSwingSkillModel.h"

namespace engine {
class GameObject;
}

namespace game {

class WebSwingSkill : public AbstractActiveSkill<WebSwingSkillModel> {
 public:
  // How far past the capsule's radius a wall ahead rules the swing out.
  static constexpr float WallReach = 1.7f;

  using AbstractActiveSkill::AbstractActiveSkill;
  ~WebSwingSkill() override;

  SkillType Type() const override { return SkillType::WebSwing; }
  bool IsAvailable() override;
  RopeWebRenderer* Web() const { return _web.Get(); }

 protected:
  void OnUse() override;
  void OnSkillComplete() override;
  void OnInterrupt() override;
  engine::Routine SkillSequence() override;
  void RegisterAnimatorEvents() override;
  void UnregisterAnimatorEvents() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Swing(WebSwingSkill* self);
  bool WallAhead() const;
  void OnContact(engine::GameObject* other);
  void SpawnWeb();
  void ReleaseWeb(bool detachTarget);
  void AttackEnd();

  engine::Ref<RopeWebRenderer> _web;
  engine::Ref<engine::GameObject> _target;  // the web's anchor in the air
  engine::EventToken _contactToken = 0;
};

}  // namespace game
