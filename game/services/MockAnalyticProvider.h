#pragma once
// The provider used when none is bound: no default parameters.

#include "game/services/IAnalyticProvider.h"

namespace game {

class MockAnalyticProvider : public IAnalyticProvider {
 public:
  engine::AnalyticsParams GetDefaultStatistic() override { return {}; }
};

}  // namespace game
