#pragma once
// The level at which the loyalty conversion event is sent (remote key "v2_ConversionConfig").

#include "engine/json/FieldTable.h"
#include "game/foundation/config/TunableSettings.h"

namespace game {

struct LoyalPassSettings : TunableSettings<LoyalPassSettings> {
  int conversionLevel = 5;

  static const engine::FieldTable<LoyalPassSettings>& JsonFields();
};

}  // namespace game
