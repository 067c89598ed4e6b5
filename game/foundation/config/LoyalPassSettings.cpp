/*
 * Maps the single tunable field to the JSON member conversionLevel, through a table built on first
 * use.
 */
#include "game/foundation/config/LoyalPassSettings.h"

namespace game {

const engine::FieldTable<LoyalPassSettings>& LoyalPassSettings::JsonFields() {
  static const auto table =
      engine::FieldTable<LoyalPassSettings>().Field("conversionLevel", &LoyalPassSettings::conversionLevel);
  return table;
}

}  // namespace game
