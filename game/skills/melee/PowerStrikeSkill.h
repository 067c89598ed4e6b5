#pragma once
// The power strike: the hero's melee combo (ActiveAttackSkill) with its own send choices and
// a shock-wave bonus.
// - The last regular hit knocks down but does not fill the combo.
// - The remembered target missed by the hit box gets each hit whether the unit faces it or
//   not (a target that passed behind the hero is still struck).
// - "check4Special" (TryStartExtraAttack): while "airLaunchBonusAttack" is at least 100, the
//   bonus hit (trueStrike, isLast, no auto-rotation) goes to every enemy around within
//   bonusAttackRadius that has no active reaction at all, behind the hero too, with the foot
//   effect. Below 100 nothing happens.
// Type Attack (2), like the melee combo.

#include "game/skills/melee/ActiveAttackSkill.h"
#include "game/skills/melee/PowerStrikeSkillModel.h"

namespace game {

class PowerStrikeSkill : public ActiveAttackSkill {
 public:
  PowerStrikeSkill(AbstractUnit* unit, const PowerStrikeSkillModel& model, ComboModelPtr combo)
      : ActiveAttackSkill(unit, model, std::move(combo)), _strike(&model) {}

 protected:
  SendPolicy Policy() const override {
    SendPolicy policy;
    policy.lastRegularHitFillsCombo = false;
    policy.extraSendNeedsFacing = false;
    return policy;
  }
  void AnimatorEventsListener(const std::string& eventName) override;
  void TryStartExtraAttack();

 private:
  const PowerStrikeSkillModel* _strike;
};

}  // namespace game
