#pragma once
// The source of the default parameters every analytics event carries.

#include "engine/platform/AnalyticsParams.h"

namespace game {

class IAnalyticProvider {
 public:
  virtual ~IAnalyticProvider() = default;
  // A new list of (name, value) pairs, built afresh for every event.
  virtual engine::AnalyticsParams GetDefaultStatistic() = 0;
};

}  // namespace game
