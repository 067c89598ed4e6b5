#pragma once
// An ads provider that answers at once with one fixed outcome (tests and runs without an
// ad network). Every call logs what it does:
//   Initialize        "Init module"; all three placements Loaded; IsInitialized = the flag;
//                     the callback gets the flag; then both kinds are cached
//   CacheInterstitial "Cache inter"; InterstitialLoadState(true); the callback gets the flag
//   CacheRewarded     "Cache rewarded"; RewardedLoadState(true); the callback gets the flag
//   Is*Ready          caches that kind, then answers the flag
//   ShowInterstitial  "Show inter"; onShow, onClose; answers the flag
//   ShowRewardedVideo "Show rewarded"; onShow, onComplete(flag), onClosed; answers the flag
//   ShowBanner, HideBanner, SetAdsEnable: "Show Banner", "Hide Banner", "SetModule module {0}"

#include "game/services/AdsData.h"
#include "game/services/IAdsProvider.h"

namespace game {

class MockAdsProvider : public IAdsProvider {
 public:
  MockAdsProvider(bool success, AdsData& data) : _success(success), _data(&data) {}

  bool IsInitialized() const override { return _initialized; }
  void Initialize(std::function<void(bool)> callback) override;

  engine::Event<bool>& RewardedLoadState() override { return _rewardedLoadState; }
  engine::Event<bool>& InterstitialLoadState() override { return _interstitialLoadState; }
  void SetAdsEnable(bool enable) override;
  void ShowBanner() override;
  void HideBanner() override;
  void CacheInterstitial(std::function<void(bool)> resultCallback) override;
  bool IsInterstitialReady() override;
  bool ShowInterstitial(std::function<void()> onShow, std::function<void()> onClose) override;
  void CacheRewarded(std::function<void(bool)> resultCallback) override;
  bool IsRewardedReady() override;
  bool ShowRewardedVideo(std::function<void()> onShow, std::function<void(bool)> onComplete,
                         std::function<void()> onClosed) override;

 private:
  bool _success;
  AdsData* _data;
  bool _initialized = false;
  engine::Event<bool> _rewardedLoadState;
  engine::Event<bool> _interstitialLoadState;
};

}  // namespace game
