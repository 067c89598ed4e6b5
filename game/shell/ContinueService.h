#pragma once
// The revive offer: a revive can always be asked for; asking runs the rewarded-ad flow of
// the ads loading screen with `request` as its result, "StartReviveAds" when the ad starts
// and "CloseReviveAds" when it closes. No reward means no call of `request`. Without an ads
// loading screen the request is logged and dropped.

#include "game/shell/IContinueService.h"

namespace game {

class IAdsService;

class ContinueService : public IContinueService {
 public:
  explicit ContinueService(IAdsService& adsService) : _adsService(&adsService) {}

  void Reset() override { _reviveCount = 0; }
  bool CanContinue() const override { return true; }
  void ContinueRequest(std::function<void(bool)> request) override;

 private:
  IAdsService* _adsService;
  int _reviveCount = 0;
};

}  // namespace game
