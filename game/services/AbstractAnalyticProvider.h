#pragma once
// The common base of the default-parameter providers.

#include "game/services/IAnalyticProvider.h"

namespace game {

class AbstractAnalyticProvider : public IAnalyticProvider {};

}  // namespace game
