#pragma once
// The ads rules over one provider: placement states, the interval between interstitials,
// the music silenced while an ad plays, and the provider's load-state events passed on.
//
// - Every rule asks the provider whether it is started; so does IsInitialized.
// - CanShowAds: last ad mark + InterstitialDelay < the game clock (scaled seconds since
//   start). The mark starts at the lowest float, so it is true from the start; it is set
//   when an ad of either kind starts and again when it closes.
// - IsInterstitialReady: true when the interstitial placement is enabled and Loaded,
//   CanShowAds holds and the provider says ready; otherwise false, and a placement that is
//   NotReady starts a load, enabled or not.
// - IsRewardedReady: an enabled, Loaded rewarded placement answers with the provider;
//   otherwise false, and an enabled placement that is NotReady starts a load. The interval
//   does not apply.
// - CacheInterstitial / CacheRewarded (only once the provider is started): a NotReady
//   placement becomes Loading and asks the provider, whose answer sets Loaded or NotReady
//   and then goes to the callback; any other state answers the callback false at once.
// - ShowInterstitial(onShow, onClose): not started or not ready -> false, nothing called.
//   Otherwise the music is silenced (the music manager is disabled, which mutes its sources;
//   the player's switch is remembered), the mark is set, and the provider shows the ad. Its
//   close runs once: music back on when the switch was on, the mark set again, the
//   placement Shown, a new load, then onClose. A provider that refuses the show after the readiness test passed is
//   treated as no ad at all: the music is restored at once, the mark goes back, and the
//   answer is false, so the caller goes on at once.
// - ShowRewardedVideo(onShow, onComplete, onClose): the same gate and silencing; onComplete
//   is the provider's; the close runs once: music, mark, placement Shown, then onClose (the
//   provider loads the next rewarded ad itself). A refused show is handled as above.
// - ShowBanner only when started and the banner placement is enabled; HideBanner always.
// Main thread only.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "game/services/AdsData.h"
#include "game/services/IAdsService.h"

namespace game {

class AbstractAdsService : public IAdsService {
 public:
  AbstractAdsService(AdsData& data, IAdsProvider& provider);
  ~AbstractAdsService() override;
  AbstractAdsService(const AbstractAdsService&) = delete;
  AbstractAdsService& operator=(const AbstractAdsService&) = delete;

  bool IsInitialized() const override;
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
                         std::function<void()> onClose) override;

  bool CanShowAds() const override;
  int WatchedRewarded() const override;
  void SetWatchedRewarded(int value) override;
  int WatchedInterstitial() const override;
  void SetWatchedInterstitial(int value) override;

  AdsData& Data() { return *_data; }
  // Seconds of game time when the last ad started or closed.
  double LastAdsShowTime() const { return _lastAdsShowTime; }

 private:
  struct ShowState {
    bool closed = false;
    bool voided = false;
  };

  bool ProviderReady() const { return _provider->IsInitialized(); }
  void CachePlacement(AdsPlacement& placement,
                      const std::function<void(std::function<void(bool)>)>& request,
                      std::function<void(bool)> resultCallback);
  void Mute();
  void UnMute();
  static double Clock();

  AdsData* _data;
  IAdsProvider* _provider;
  double _lastAdsShowTime;
  bool _isMusicEnabled = false;
  engine::Event<bool> _rewardedLoadState;
  engine::Event<bool> _interstitialLoadState;
  engine::EventToken _rewardedToken = 0;
  engine::EventToken _interstitialToken = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
