#pragma once
// The magic jump: the unit crouches, flies up in a high arc while a marker grows where it
// will come down, lands beside its target (leading a running one) and strikes on landing.
// Without a target it jumps in place. Type MagicJump (8192).
//
// - Available: the base test.
// - Use: events subscribed. Take-off: ATTACK, invulnerable until the end, turned to the
//   unit's target whatever its state, jumpBeginAnimation. Flight (flyAnimation's clip
//   length): shadow hidden, no root motion, no gravity; the unit's MagicJumpController
//   carries it (to capsule contact with the target on the unit's side, or in place along
//   heightCurve up to maxHeight) while the unit
//   keeps facing the target. Landing: landEffect and the landing dust at the feet, root
//   motion, gravity and shadow back, landAnimation; then complete.
// - "check4Hit": landAttack to every unit in its area (the hub's CheckForHit).
// - Ends: not invulnerable, events dropped, root motion, gravity and shadow back, IDLE. A
//   flight still under way goes on to its landing point.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/magic/MagicJumpSkillModel.h"

namespace engine {
class GameObject;
}

namespace game {

class MagicJumpController;

class MagicJumpSkill : public AbstractActiveSkill<MagicJumpSkillModel> {
 public:
  using AbstractActiveSkill::AbstractActiveSkill;

  SkillType Type() const override { return SkillType::MagicJump; }
  bool TryContinue(BUTTONSTATE) override { return false; }
  // The unit's flight carrier (added to the unit when it has none).
  MagicJumpController* Controller();

 protected:
  void OnInterrupt() override { ResetSkill(); }
  void OnSkillComplete() override { ResetSkill(); }
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(MagicJumpSkill* skill);
  void FaceTarget();
  void ShowBody(bool grounded);
  void ResetSkill();

  engine::Ref<engine::GameObject> _target;
};

}  // namespace game
