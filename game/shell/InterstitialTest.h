#pragma once
// Whether an interstitial may play after a level: the level concerned is at least the game
// settings' showInterstitialsOnLevel and the ads service has one ready.

#include "game/foundation/config/Settings.h"
#include "game/services/IAdsService.h"

namespace game {

struct InterstitialTest {
  static bool Passes(const Settings& settings, IAdsService& ads, int levelNumber) {
    return levelNumber >= settings.showInterstitialsOnLevel && ads.IsInterstitialReady();
  }
};

}  // namespace game
