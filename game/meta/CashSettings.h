#pragma once
// The start amounts of soft coins and gems a new player gets (configuration field
// `cashSettings`; the values come from content or its remote override). The other fields
// are carried for the configuration's sake; nothing reads them.

#include "engine/json/FieldTable.h"
#include "game/foundation/config/TunableSettings.h"

namespace game {

struct CashSettings : TunableSettings<CashSettings> {
  int softCoins = 0;
  int hardCoins = 0;
  float k_HPCash = 1;
  int bonusOnLevelCompleteScreen = 500;
  int bonusScreenFrequency = 3;

  static const engine::FieldTable<CashSettings>& JsonFields();
};

}  // namespace game
