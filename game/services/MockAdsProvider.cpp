/*
 * Stands in for an ad network by answering every request on the spot, so the callbacks have run
 * before the call returns. The flag given at construction decides the answers, while the
 * load-state events are raised with true whatever the flag is. Initialize also writes the
 * placement states into the AdsData passed in from outside, which this class points to but does
 * not own.
 */
#include "game/services/MockAdsProvider.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace game {

void MockAdsProvider::Initialize(std::function<void(bool)> callback) {
  engine::Debug::Log("Init module");
  _data->Banner.state = PlacementState::Loaded;
  _data->Interstitial.state = PlacementState::Loaded;
  _data->Rewarded.state = PlacementState::Loaded;
  // Set before the callback runs, so a callback that asks IsInitialized already sees the final
  // answer.
  _initialized = _success;
  if (callback) callback(_success);
  // Caching comes after the callback, so a listener that subscribes inside the callback still
  // hears these first load events.
  CacheInterstitial(nullptr);
  CacheRewarded(nullptr);
}

void MockAdsProvider::SetAdsEnable(bool enable) { engine::Debug::Log(engine::Format("SetModule module {0}", enable)); }
void MockAdsProvider::ShowBanner() { engine::Debug::Log("Show Banner"); }
void MockAdsProvider::HideBanner() { engine::Debug::Log("Hide Banner"); }

void MockAdsProvider::CacheInterstitial(std::function<void(bool)> resultCallback) {
  engine::Debug::Log("Cache inter");
  _interstitialLoadState.Raise(true);
  if (resultCallback) resultCallback(_success);
}

void MockAdsProvider::CacheRewarded(std::function<void(bool)> resultCallback) {
  engine::Debug::Log("Cache rewarded");
  _rewardedLoadState.Raise(true);
  if (resultCallback) resultCallback(_success);
}

bool MockAdsProvider::IsInterstitialReady() {
  // The question has a side effect: it raises the load event before answering, so a handler of
  // that event that asks again re-enters this method.
  CacheInterstitial(nullptr);
  return _success;
}

bool MockAdsProvider::IsRewardedReady() {
  CacheRewarded(nullptr);
  return _success;
}

bool MockAdsProvider::ShowInterstitial(std::function<void()> onShow, std::function<void()> onClose) {
  engine::Debug::Log("Show inter");
  if (onShow) onShow();
  if (onClose) onClose();
  return _success;
}

bool MockAdsProvider::ShowRewardedVideo(std::function<void()> onShow, std::function<void(bool)> onComplete,
                                        std::function<void()> onClosed) {
  engine::Debug::Log("Show rewarded");
  if (onShow) onShow();
  if (onComplete) onComplete(_success);
  if (onClosed) onClosed();
  return _success;
}

}  // namespace game
