/*
 * Ties each JSON field name to its CashSettings member in a table that is built on the first call
 * and shared by later ones.
 */
#include "game/meta/CashSettings.h"

namespace game {

const engine::FieldTable<CashSettings>& CashSettings::JsonFields() {
  // The strings are the names looked up in the data, so they must stay unchanged when a member is
  // renamed.
  static const auto table = engine::FieldTable<CashSettings>()
                                .Field("softCoins", &CashSettings::softCoins)
                                .Field("hardCoins", &CashSettings::hardCoins)
                                .Field("k_HPCash", &CashSettings::k_HPCash)
                                .Field("bonusOnLevelCompleteScreen", &CashSettings::bonusOnLevelCompleteScreen)
                                .Field("bonusScreenFrequency", &CashSettings::bonusScreenFrequency);
  return table;
}

}  // namespace game
