#pragma once
// A passive skill that changes stats for as long as it is on (content type "SetStatsModel"):
// "stats" is a list of stat operations ({"name", "operation": "Plus"|"Minus"|"Multiplie",
// "value"}). Its skill (SetStatsPassiveSkill) makes one decorator per operation; on Enable the
// additions and subtractions go first in the unit's decorator list (in list order, each
// inserted at the start, so the last ends first) and the multiplications last, so Plus 10 and
// Multiplie 2 read (base + 10) x 2; Disable takes every one of them back.

#include <memory>
#include <vector>

#include "game/skills/passive/AbstractPassiveSkill.h"
#include "game/skills/passive/PassiveSkillModel.h"
#include "game/units/StatOperationModel.h"
#include "game/units/UpdateStatsDecorator.h"

namespace game {

struct SetStatsModel : PassiveSkillModel {
  static inline const char* const TypeName = "SetStatsModel";
  std::vector<StatOperationModel> stats;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IPassiveSkill> CreateSkill(AbstractUnit* unit) const override;
};

class SetStatsPassiveSkill : public AbstractPassiveSkill {
 public:
  SetStatsPassiveSkill(AbstractUnit* unit, const SetStatsModel& model);
  void HandleEvent(UnitEvent) override {}

 protected:
  void EnableOnUnit() override;
  void DisableOnUnit() override;

 private:
  std::vector<StatOperationModel> _updatedStats;
  std::vector<std::shared_ptr<UpdateStatsDecorator>> incrementedDecorators;
  std::vector<std::shared_ptr<UpdateStatsDecorator>> multiplicatedDecorators;
};

}  // namespace game
