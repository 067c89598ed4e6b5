#pragma once
// Drops the held weapon, or picks one up from the ground. Type Interaction (65536).
// - Available (after the base test): the unit holds a weapon; or weapons lie within reach and
//   PickUpStrangeWeapon is set or the unit's last dropped weapon is among them; or the last
//   dropped weapon exists and lies loose (then, out of reach, the use fails at once).
// - Use: the animation events subscribed, ATTACK, the routine: holding a weapon chooses the
//   drop (DropAnimation), else a weapon within reach chooses the pick-up (PickUpAnimation);
//   one frame; then the chosen action (ActionRoutine), or, with none, the skill interrupts
//   itself (Failed).
// - ActionRoutine(animation, action): an empty trigger name runs the action at once and waits
//   a frame; otherwise the animation plays to its end and the action runs on its event
//   ("throw" drops, "pickUp" picks up). Then the end of the frame and the skill completes.
// - DropWeapon: logs "drop weapon"; the held weapon goes loose (not destroyed) with the
//   impulse (facing x, DropVerticalForce, 0) x DropForce. PickUpWeapon: logs "pickUp weapon"
//   and equips the first weapon within reach.
// - Ends: the events are dropped, the unit is left IDLE.

#include <functional>

#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/weapons/WeaponInteractionSkillModel.h"

namespace game {

class WeaponsManager;

class WeaponInteractionSkill : public AbstractActiveSkill<WeaponInteractionSkillModel> {
 public:
  using AbstractActiveSkill::AbstractActiveSkill;

  SkillType Type() const override { return SkillType::Interaction; }
  bool IsAvailable() override;
  bool TryContinue(BUTTONSTATE) override { return false; }

 protected:
  void OnUse() override;
  void OnInterrupt() override { End(); }
  void OnSkillComplete() override { End(); }
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

  virtual engine::Routine ActionRoutine(AnimatorTriggerInfo animation, std::function<void()> action);
  virtual void PickUpWeapon();
  void DropWeapon();
  WeaponsManager* Weapons() const;
  // Runs the chosen action after a frame (none: the skill interrupts itself).
  static engine::Routine Run(WeaponInteractionSkill* skill, AnimatorTriggerInfo animation,
                             std::function<void()> action);
  static engine::Routine Act(WeaponInteractionSkill* skill, AnimatorTriggerInfo animation, std::function<void()> action);

 private:
  static engine::Routine Choose(WeaponInteractionSkill* skill);
  void End();
};

}  // namespace game
