#pragma once
// The game's general tunables (remote key "v2_gameSettings").

#include "engine/json/FieldTable.h"
#include "game/foundation/config/TunableSettings.h"

namespace game {

struct Settings : TunableSettings<Settings> {
  float delayBeforeLevelComplete = 0;
  float slowMotionDuration = 0.8f;
  int showInterstitialsOnLevel = 1;  // the first level number on which interstitials may play
  int showBannerOnLevel = 3;
  float nextStageTriggerDistance = 0.25f;
  float runDelay = 2;
  float useUltimateCondition = 0.62f;
  float attackPowerMinimal = 1;
  float attackPowerCoeff = 0.3f;

  static const engine::FieldTable<Settings>& JsonFields();
};

}  // namespace game
