#pragma once
// The adapter between the ads service and one ad network.
//
// The load-state events carry true when a placement finished loading and false when a load
// failed or an ad stopped being available. Show operations answer false, and call none of
// their callbacks, when the ad cannot be shown.

#include <functional>

#include "engine/core/Event.h"
#include "game/foundation/utility/IInitializedService.h"

namespace game {

class IAdsProvider : public IInitializedService {
 public:
  virtual engine::Event<bool>& RewardedLoadState() = 0;
  virtual engine::Event<bool>& InterstitialLoadState() = 0;
  virtual void SetAdsEnable(bool enable) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void CacheInterstitial(std::function<void(bool)> resultCallback) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool ShowInterstitial(std::function<void()> onShow, std::function<void()> onClose) = 0;
  virtual void CacheRewarded(std::function<void(bool)> resultCallback) = 0;
  virtual bool IsRewardedReady() = 0;
  virtual bool ShowRewardedVideo(std::function<void()> onShow, std::function<void(bool)> onComplete,
                                 std::function<void()> onClosed) = 0;
};

}  // namespace game
