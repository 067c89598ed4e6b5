#pragma once
// The hero's special attack paid with attack power. Type Ultimate (32).
// - AttackPowerForUltimate: AttackPowerSettings.attackPowerForUltimate of the configuration.
// - Available: the base test, the unit's "attackPower" at least that much, and an attack
//   prepared (a combo with currentAttackIndex below its attack count).
// - Use: the animation events are subscribed, the unit goes to ATTACK, the routine starts,
//   then AttackPowerForUltimate is spent.
// - Routine: the attack at currentAttackIndex plays for its clip length, the index moves on;
//   while an attack is prepared the next plays; then the skill completes. A combo without
//   attacks plays nothing and completes at once (the use does not test availability).
// - Every "check4Hit" while an attack is prepared sends a copy of the attack now playing
//   (isLast on the combo's last) to every unit in its hit area.
// - Ends: the events are dropped and the index goes back to 0 (the next use starts from the
//   first attack); the unit is left able to act (the base's clean end).

#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/ultimate/UltimateSkillModel.h"

namespace game {

class UltimateSkill : public AbstractActiveSkill<UltimateSkillModel> {
 public:
  using AbstractActiveSkill::AbstractActiveSkill;

  SkillType Type() const override { return SkillType::Ultimate; }
  bool IsAvailable() override;

  static int AttackPowerForUltimate();
  bool IsEnoughAttackPower() const;
  bool IsAttackPrepared() const;
  const ComboModelPtr& SelectedCombo() const { return Data().combo; }
  int CurrentAttackIndex() const { return currentAttackIndex; }

 protected:
  void OnInterrupt() override { AttackEnded(); }
  void OnSkillComplete() override { AttackEnded(); }
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(UltimateSkill* skill);
  void AttackEnded();

  int currentAttackIndex = 0;
};

}  // namespace game
