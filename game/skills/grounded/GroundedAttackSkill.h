#pragma once
// The blow against an enemy lying on the ground near the hero. Type GroundedAttack (16).
// - Available: the base test, an enemy the hero faces lies knocked down near it (the hub's
//   IsNearbyEnemyDown), and the combo has attacks (a missing or empty combo never is).
// - Use: the animation events are subscribed, the unit goes to ATTACK, one attack of the
//   combo is drawn uniformly (the seeded random source), its animation plays and the skill
//   completes.
// - Every "check4Hit" sends a copy of the drawn attack (isLast, isGroundAttack, this skill's
//   type and break priority) to every unit in its hit area (the hub's CheckForHit); two
//   events send it twice.
// - Ends: the events are dropped; the unit is left able to act (the base's clean end).

#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/grounded/GroundedAttackSkillModel.h"

namespace game {

class GroundedAttackSkill : public AbstractActiveSkill<GroundedAttackSkillModel> {
 public:
  using AbstractActiveSkill::AbstractActiveSkill;

  SkillType Type() const override { return SkillType::GroundedAttack; }
  bool IsAvailable() override;
  // The attack drawn for the current use; null before the first.
  const DamageObject* SelectedDamage() const { return _selectedDamage.get(); }

 protected:
  void OnInterrupt() override { UnregisterAnimatorEvents(); }
  void OnSkillComplete() override { UnregisterAnimatorEvents(); }
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Strike(GroundedAttackSkill* skill);

  DamageObjectPtr _selectedDamage;
};

}  // namespace game
