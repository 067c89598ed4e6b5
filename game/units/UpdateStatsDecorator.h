#pragma once
// A stats decorator made of stat operations. GetStats(incoming): a new list with one new
// stat per incoming stat, in the incoming order, each changed by the first operation whose
// name equals the stat's (when there is one). Incoming stats are never changed, and names
// without an incoming stat are not added.

#include <vector>

#include "game/units/IStatsDecorator.h"
#include "game/units/StatOperationModel.h"

namespace game {

class UpdateStatsDecorator : public IStatsDecorator {
 public:
  explicit UpdateStatsDecorator(std::vector<StatOperationModel> operations) : _operations(std::move(operations)) {}

  std::vector<Stat> GetStats(const std::vector<Stat>& incoming) const override;
  const std::vector<StatOperationModel>& Operations() const { return _operations; }

 private:
  std::vector<StatOperationModel> _operations;
};

}  // namespace game
