#pragma once
// A passive skill that raises the attack power a unit earns while its health is low
// (content type "ExtraAttackPowerForHealthModel"): while on and the unit's normalised health
// is at most healthForEnable (default 0.5; exactly 0.5 counts), "attackPowerBonusScaler" gets
// Plus attackPowerBonus (default 0; a negative bonus reads as 0), inserted first in the
// unit's decorator list; above it the bonus is taken back. The bonus follows every health
// change while the skill is on, and never stays on the unit once the skill is off or dropped.

#include <memory>

#include "game/skills/passive/AbstractPassiveSkill.h"
#include "game/skills/passive/PassiveSkillModel.h"
#include "game/units/UpdateStatsDecorator.h"

namespace game {

struct ExtraAttackPowerForHealthModel : PassiveSkillModel {
  static inline const char* const TypeName = "ExtraAttackPowerForHealthModel";
  float healthForEnable = 0.5f;
  float attackPowerBonus = 0;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IPassiveSkill> CreateSkill(AbstractUnit* unit) const override;
};

class ExtraAttackPowerForHealthSkill : public AbstractPassiveSkill {
 public:
  ExtraAttackPowerForHealthSkill(AbstractUnit* unit, const ExtraAttackPowerForHealthModel& model);
  ~ExtraAttackPowerForHealthSkill() override;
  void HandleEvent(UnitEvent unitEvent) override;
  bool IsBonusAdded() const { return _isBonusAdded; }

 protected:
  void EnableOnUnit() override { UpdateBonus(); }
  void DisableOnUnit() override { RemoveBonus(); }

 private:
  void UpdateBonus();
  void RemoveBonus();

  bool _isBonusAdded = false;
  float _conditionForEnable;
  std::shared_ptr<UpdateStatsDecorator> _bonusAttackPower;
};

}  // namespace game
