/*
 * Adds one attack power decorator to a unit while its health is low and takes it back otherwise.
 * Enabling the skill, and a health event heard while it is on, lead to UpdateBonus, which compares
 * health with the threshold; disabling and destruction lead to RemoveBonus. Both share
 * _isBonusAdded, so repeated events neither add nor remove the decorator twice.
 */
#include "game/skills/passive/ExtraAttackPowerForHealthModel.h"

#include <algorithm>

#include "game/units/AbstractUnit.h"
#include "game/units/HealthSystem.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"

namespace game {

std::shared_ptr<IPassiveSkill> ExtraAttackPowerForHealthModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<ExtraAttackPowerForHealthSkill>(unit, *this);
}

ExtraAttackPowerForHealthSkill::ExtraAttackPowerForHealthSkill(AbstractUnit* unit,
                                                               const ExtraAttackPowerForHealthModel& model)
    : AbstractPassiveSkill(unit, model), _conditionForEnable(model.healthForEnable) {
  _bonusAttackPower = std::make_shared<UpdateStatsDecorator>(std::vector<StatOperationModel>{StatOperationModel{
      StatsUtility::ATTACK_POWER_HEALTH_BONUS_SCALER, StatOperation::Plus, std::max(0.0f, model.attackPowerBonus)}});
}

// Covers a skill dropped while still on, since the base class does not disable on destruction.
ExtraAttackPowerForHealthSkill::~ExtraAttackPowerForHealthSkill() { RemoveBonus(); }

void ExtraAttackPowerForHealthSkill::HandleEvent(UnitEvent unitEvent) {
  if (unitEvent == UnitEvent::HealthChanged && IsActive()) UpdateBonus();
}

void ExtraAttackPowerForHealthSkill::UpdateBonus() {
  AbstractUnit* unit = Unit();
  HealthSystem* health = unit ? unit->Health() : nullptr;
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!health || !stats) return;
  // With a threshold of 0.5, health 0.5 adds the bonus, 0.4 after it changes nothing and 0.6
  // removes it.
  if (health->Noramalized() <= _conditionForEnable) {
    if (_isBonusAdded) return;
    stats->ChangeableStats.AddDecoratorAtStart(_bonusAttackPower);
    _isBonusAdded = true;
  } else {
    RemoveBonus();
  }
}

void ExtraAttackPowerForHealthSkill::RemoveBonus() {
  if (!_isBonusAdded) return;
  _isBonusAdded = false;
  AbstractUnit* unit = Unit();
  if (UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr)
    stats->ChangeableStats.RemoveDecorator(_bonusAttackPower);
}

}  // namespace game
