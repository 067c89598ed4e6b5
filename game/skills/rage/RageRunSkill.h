#pragma once
// The rage run: a charge. The unit turns to its target, winds up, then runs at it with its
// long-attack box knocking down whatever it meets, steering in depth toward the target, until
// it has passed the target, hit a stage wall or run maxRunDuration; it runs on a moment
// (runAfterHitDuration, box off), turns and ends. Type RageRun (2048).
//
// - Available: the base test.
// - Use: ATTACK; with a target, facing it; 0.1 s; beginAnimation. Then the events and the
//   contact handler are subscribed, the box starts with the charge's hit (isLast, reaction
//   Knockdown), runAnimation plays; each frame while the charge goes on, z moves toward the
//   target's z by at most AxisZSpeed x frame time (x comes from the run's root motion).
// - IsNeedRun: a target, no wall hit, the cap not reached, and the target still ahead of the
//   unit along its facing.
// - "check4Hit": the charge's hit on every unit in its area; "check4HitEnd": the box stops.
// - A contact with an object on the "stage" layer on the facing side, once per use, stops the
//   charge: the unit's x is held for 4 s and its body frozen on every axis (until its next
//   state change).
// - Ends: events and contacts dropped, the hold killed, the box off, IDLE.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/rage/RageRunSkillModel.h"

namespace engine {
class GameObject;
}

namespace game {

class RageRunSkill : public AbstractActiveSkill<RageRunSkillModel> {
 public:
  // How long a wall hit holds the unit's x.
  static constexpr float WallHoldDuration = 4;

  using AbstractActiveSkill::AbstractActiveSkill;
  ~RageRunSkill() override;

  SkillType Type() const override { return SkillType::RageRun; }
  bool IsNeedRun();
  bool WallHited() const { return wallHited; }

 protected:
  void OnInterrupt() override { AttackEnded(); }
  void OnSkillComplete() override { AttackEnded(); }
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void RegisterAnimatorEvents() override;
  void UnregisterAnimatorEvents() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(RageRunSkill* skill);
  static engine::Routine RunRoutine(RageRunSkill* skill);
  DamageObjectPtr ChargeDamage();
  void OnContact(engine::GameObject* object);
  void HitWall();
  void StopBox();
  void AttackEnded();

  bool wallHited = false;
  engine::Tween fixPosition;
  engine::Ref<engine::GameObject> _target;
  float _runTime = 0;
  engine::EventToken _triggerToken = 0;
  engine::EventToken _collisionToken = 0;
};

}  // namespace game
