#pragma once
// Takes a weapon into the hand for one animation, fires once per attack of its combo on the
// animation's events, and gets rid of the weapon at the end. Type Shoot (131072).
// - Target: the nearest valid enemy of its finder (window usageRange, ahead only with
//   SearchForwardOnly, grounded, the model's isRange, any state). Available with the base test
//   and a living target. While the skill runs, availability tests keep the target of the use.
// - Use: attack index 0, ATTACK, the target's gravity off (it hangs where the shots hold it),
//   the animation events subscribed; the routine turns to the target, plays the combo's
//   SingleAnimation and completes.
// - Events (exact text): equipEvent equips weaponForEquip (nothing when the held weapon already
//   is one: the skill then neither equips nor drops it and its shots do nothing); unequipEvent
//   removes the weapon it equipped; "shoot" aims at the target (the bone named by the attack's
//   targetBone, or the target itself past the combo), fires attack i's bullet while i is below
//   the attack count (through the equipped weapon only), advances i and stops aiming;
//   "check4Hit" sends attack i's bullet to the target alone and advances i.
// - Bullet of attack i: the skill's copy of the attack, isLast for the last attack and
//   disableDeath for the others (only the last can kill), HitAndStandUp when the attack asks
//   for fallAndStandUp, disableControlDistance.
// - Ends: the target of the use gets its gravity back; a weapon the skill equipped is dropped
//   and destroyed; completion leaves the unit IDLE.

#include "engine/core/Object.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/targeting/TargetFinder.h"
#include "game/skills/weapons/EquipAndShootSkillModel.h"

namespace game {

class WeaponController;
class WeaponsManager;

class EquipAndShootSkill : public AbstractActiveSkill<EquipAndShootSkillModel> {
 public:
  EquipAndShootSkill(AbstractUnit* unit, const EquipAndShootSkillModel& model);

  SkillType Type() const override { return SkillType::Shoot; }
  bool IsAvailable() override;
  AbstractUnit* SelectedTarget() const { return selectedTarget.Get(); }
  int AttackIndex() const { return attackIndex; }
  // The weapon this skill equipped and still holds; none otherwise.
  WeaponController* Weapon() const { return weapon.Get(); }

 protected:
  void OnUse() override;
  void OnInterrupt() override { End(); }
  void OnSkillComplete() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(EquipAndShootSkill* skill);
  void Equip();
  void Unequip();
  void Shoot();
  void Strike();
  void End();
  engine::Transform* AimTransform(int index) const;
  DamageObjectPtr BulletDamage(int index);
  int AttackCount() const;
  WeaponsManager* Weapons() const;

  std::unique_ptr<TargetFinder> unitFinder;
  engine::Ref<WeaponController> weapon;
  engine::Ref<AbstractUnit> selectedTarget;
  engine::Ref<AbstractUnit> usedTarget;
  int attackIndex = 0;
};

}  // namespace game
