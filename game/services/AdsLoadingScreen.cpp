/*
 * Holds one ad request at a time until an ad can be shown. ShowRewarded and ShowInter store the
 * callbacks and the kind, then either go to ShowAds at once or subscribe to that kind's load
 * state, whose event leads through AdsLoaded to the same ShowAds. The stored request is cleared
 * before the ads service is asked to show.
 */
#include "game/services/AdsLoadingScreen.h"

#include "engine/core/Debug.h"
#include "game/services/ADS.h"
#include "game/services/IAdsService.h"

namespace game {

// The load-state event may be gone by now; the subscription is tied to this component's
// life, so it is dropped without touching the event.
AdsLoadingScreen::~AdsLoadingScreen() { Forget(); }

void AdsLoadingScreen::Construct(IAdsService* adsService) { _adsService = adsService; }

void AdsLoadingScreen::ShowRewarded(std::function<void(bool)> success, std::function<void()> closeAction,
                                    std::function<void()> startAction) {
  if (!_adsService) _adsService = ADS::Service;
  if (!_adsService) {
    engine::Debug::LogError("AdsLoadingScreen: no ads service; the rewarded ad is not shown");
    return;
  }
  _isInter = false;
  _successAction = std::move(success);
  _closeAction = std::move(closeAction);
  _startAction = std::move(startAction);
  if (_adsService->IsRewardedReady()) {
    // An earlier request may still be waiting on a load-state event; ShowAds ends that
    // subscription through Hide.
    ShowAds();
    return;
  }
  _shown = true;
  Subscribe(_adsService->RewardedLoadState());
}

void AdsLoadingScreen::ShowInter(std::function<void()> closeAction, std::function<void()> startAction) {
  if (!_adsService) _adsService = ADS::Service;
  if (!_adsService) {
    engine::Debug::LogError("AdsLoadingScreen: no ads service; the interstitial is not shown");
    return;
  }
  _isInter = true;
  _successAction = nullptr;
  _closeAction = std::move(closeAction);
  _startAction = std::move(startAction);
  if (_adsService->IsInterstitialReady()) {
    ShowAds();
    return;
  }
  _shown = true;
  Subscribe(_adsService->InterstitialLoadState());
}

void AdsLoadingScreen::Subscribe(engine::Event<bool>& loadState) {
  // The handler reads the stored request only when it fires, so a repeated request of the same
  // kind needs no new subscription.
  if (_subscribedTo == &loadState) return;
  if (_subscribedTo) _subscribedTo->Remove(_token);
  _subscribedTo = &loadState;
  _token = loadState.Add([this](bool state) { AdsLoaded(state); }, GetAliveFlag());
}

void AdsLoadingScreen::AdsLoaded(bool state) {
  if (!state || !_subscribedTo) return;
  ShowAds();
}

void AdsLoadingScreen::ShowAds() {
  // The request moves into locals first because Hide clears the members. Hiding before the service
  // call also means that a new request made from a callback is not wiped afterwards.
  auto start = std::move(_startAction);
  auto close = std::move(_closeAction);
  auto success = std::move(_successAction);
  const bool inter = _isInter;
  Hide();  // the callbacks now belong to the ads service
  if (inter) _adsService->ShowInterstitial(std::move(start), std::move(close));
  else _adsService->ShowRewardedVideo(std::move(start), std::move(success), std::move(close));
}

void AdsLoadingScreen::Hide() {
  _shown = false;
  Reset();
}

void AdsLoadingScreen::Reset() {
  // Remove needs the pointer and the token that Forget clears, so it comes first.
  if (_subscribedTo) _subscribedTo->Remove(_token);
  Forget();
}

void AdsLoadingScreen::Forget() {
  _successAction = nullptr;
  _startAction = nullptr;
  _closeAction = nullptr;
  _subscribedTo = nullptr;
  _token = 0;
}

void AdsLoadingScreen::OnDestroy() { Forget(); }

}  // namespace game
