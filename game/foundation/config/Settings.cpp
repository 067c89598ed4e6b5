/*
 * Maps the general tunables to JSON member names in one table, the per-class part of the generic
 * mapping in the base class.
 */
#include "game/foundation/config/Settings.h"

namespace game {

const engine::FieldTable<Settings>& Settings::JsonFields() {
  // Built on the first call and then shared, so the returned reference stays valid. A tunable left
  // out of this chain is unknown to the mapping, so a new field needs its own line here.
  static const auto table = engine::FieldTable<Settings>()
                                .Field("delayBeforeLevelComplete", &Settings::delayBeforeLevelComplete)
                                .Field("slowMotionDuration", &Settings::slowMotionDuration)
                                .Field("showInterstitialsOnLevel", &Settings::showInterstitialsOnLevel)
                                .Field("showBannerOnLevel", &Settings::showBannerOnLevel)
                                .Field("nextStageTriggerDistance", &Settings::nextStageTriggerDistance)
                                .Field("runDelay", &Settings::runDelay)
                                .Field("useUltimateCondition", &Settings::useUltimateCondition)
                                .Field("attackPowerMinimal", &Settings::attackPowerMinimal)
                                .Field("attackPowerCoeff", &Settings::attackPowerCoeff);
  return table;
}

}  // namespace game
