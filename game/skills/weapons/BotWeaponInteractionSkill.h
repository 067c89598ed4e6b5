#pragma once
// The enemy's weapon interaction: it walks back to the weapon it dropped and picks it up; it
// never drops a weapon through this skill. Type Interaction (65536).
// - Available: the hero variant's test, and the unit's last dropped weapon exists and lies
//   loose.
// - Routine: the pick-up is chosen when the last dropped weapon exists, or else when a loose
//   weapon lies within reach; one frame; then the action, or (nothing to do) the skill
//   interrupts itself.
// - Action: WALK; the walk to the weapon; the movement stops; the hero variant's action
//   (PickUpAnimation, its "pickUp" event, or at once without a trigger name); complete.
// - Walk: logs "Attempt pickup {0}" with the weapon; while it exists and lies farther than
//   0.8 m, steps toward it along the floor (usual speed, stop radius 0.3, walking) facing the
//   enemy's target, a frame at a time; then ATTACK. A walk that lasts walkTimeout seconds,
//   or gets no closer over 0.5 s (the weapon out of reach, above the floor or beyond a wall),
//   gives up: the skill fails (interrupted) instead of walking on for ever.
// - PickUpWeapon: logs "pickUp weapon" and equips the last dropped weapon (gone: nothing).
// On a unit that is no enemy (no IEnemySkillUser) the walk ends at once.

#include "game/skills/weapons/WeaponInteractionSkill.h"

namespace game {

class BotWeaponInteractionSkill : public WeaponInteractionSkill {
 public:
  static constexpr float kPickUpDistance = 0.8f;
  static constexpr float kStopRadius = 0.3f;
  static constexpr float kNoCloserSeconds = 0.5f;

  using WeaponInteractionSkill::WeaponInteractionSkill;

  bool IsAvailable() override;

 protected:
  engine::Routine SkillSequence() override;
  engine::Routine ActionRoutine(AnimatorTriggerInfo animation, std::function<void()> action) override;
  void PickUpWeapon() override;

 private:
  static engine::Routine Choose(BotWeaponInteractionSkill* skill);
  static engine::Routine WalkAndAct(BotWeaponInteractionSkill* skill, AnimatorTriggerInfo animation,
                                    std::function<void()> action);
  static engine::Routine WalkToWeapon(BotWeaponInteractionSkill* skill, bool* arrived);
};

}  // namespace game
