/*
 * Turns a list of stat operations into decorators and puts them on the unit while the skill is on.
 * The constructor sorts them into two groups, which enabling places at opposite ends of the unit's
 * list and disabling removes through the same handles.
 */
#include "game/skills/passive/SetStatsModel.h"

#include "game/units/AbstractUnit.h"
#include "game/units/UnitStatsManager.h"

namespace game {

std::shared_ptr<IPassiveSkill> SetStatsModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<SetStatsPassiveSkill>(unit, *this);
}

SetStatsPassiveSkill::SetStatsPassiveSkill(AbstractUnit* unit, const SetStatsModel& model)
    : AbstractPassiveSkill(unit, model), _updatedStats(model.stats) {
  for (const StatOperationModel& operation : _updatedStats) {
    auto decorator = std::make_shared<UpdateStatsDecorator>(std::vector<StatOperationModel>{operation});
    (operation.operation == StatOperation::Multiplie ? multiplicatedDecorators : incrementedDecorators)
        .push_back(std::move(decorator));
  }
}

void SetStatsPassiveSkill::EnableOnUnit() {
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!stats) return;
  for (const auto& decorator : incrementedDecorators) stats->ChangeableStats.AddDecoratorAtStart(decorator);
  for (const auto& decorator : multiplicatedDecorators) stats->ChangeableStats.AddDecoratorAtEnd(decorator);
}

void SetStatsPassiveSkill::DisableOnUnit() {
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!stats) return;
  for (const auto& decorator : incrementedDecorators) stats->ChangeableStats.RemoveDecorator(decorator);
  for (const auto& decorator : multiplicatedDecorators) stats->ChangeableStats.RemoveDecorator(decorator);
}

}  // namespace game
