#pragma once
// The game's rules over one ads provider (AdsService); reached through the container or,
// from screens that are not injected, through ADS::Service.
//
// ShowInterstitial and ShowRewardedVideo answer false when nothing was shown: no callback
// runs then, and the caller goes on at once as if no ad was available.

#include "game/services/IAdsProvider.h"

namespace game {

class IAdsService : public IAdsProvider {
 public:
  // Whether the interval since the last ad closed has passed.
  virtual bool CanShowAds() const = 0;
  // Counters kept as encrypted ints ("watchedRewarded", "watchedInterstitials"); the game
  // itself neither reads nor changes them.
  virtual int WatchedRewarded() const = 0;
  virtual void SetWatchedRewarded(int value) = 0;
  virtual int WatchedInterstitial() const = 0;
  virtual void SetWatchedInterstitial(int value) = 0;
};

}  // namespace game
