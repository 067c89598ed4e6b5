#pragma once
// A list of curve assets.

#include <memory>
#include <vector>

#include "game/foundation/screens/CurveData.h"

namespace game {

struct CurvesData {
  std::vector<std::shared_ptr<const CurveData>> curves;
};

}  // namespace game
