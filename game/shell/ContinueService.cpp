/*
 * Turns a revive request into a rewarded ad on the ads loading screen, which is looked up afresh
 * for each request, and reports the ad's start and close to analytics.
 */
#include "game/shell/ContinueService.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/services/AdsLoadingScreen.h"
#include "game/services/Analytics.h"

namespace game {

void ContinueService::ContinueRequest(std::function<void(bool)> request) {
  engine::Engine* engine = engine::Engine::Current();
  AdsLoadingScreen* screen = engine ? engine->FindObjectOfType<AdsLoadingScreen>(true) : nullptr;
  if (!screen) {
    engine::Debug::LogError("ContinueService: no ads loading screen for the revive ad");
    return;
  }
  // The close handler comes before the start handler in the argument order.
  screen->ShowRewarded(std::move(request), [] { Analytics::SendEvent("CloseReviveAds"); },
                       [] { Analytics::SendEvent("StartReviveAds"); });
}

}  // namespace game
