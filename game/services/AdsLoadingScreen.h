#pragma once
// The single entry through which the game shows a rewarded ad, in the small form the game
// flow needs for now: the request logic without the overlay's looks (the screen framework
// gives it those later).
//
// - ShowRewarded(success, close, start): keeps the request (replacing a pending one, whose
//   caller is never called back). A ready ad is shown at once; otherwise the screen waits
//   (IsShown) and shows the ad when the rewarded placement reports loaded (true; a false is
//   ignored). ShowInter does the same for an interstitial.
// - Showing hands the callbacks to the ads service and hides the screen; the service's
//   answer is not used, so a refused show simply ends the request.
// - Hide() (also the overlay's close button) forgets the request and unsubscribes, always,
//   even when the screen is already hidden; no caller callback runs.
// - One load-state subscription at most, whatever the number of requests.
// Nothing here ever calls `success` with false: no call means no reward.

#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class IAdsService;

class AdsLoadingScreen : public engine::Component {
 public:
  AdsLoadingScreen() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  ~AdsLoadingScreen() override;

  void Construct(IAdsService* adsService);

  void ShowRewarded(std::function<void(bool)> success, std::function<void()> closeAction = nullptr,
                    std::function<void()> startAction = nullptr);
  void ShowInter(std::function<void()> closeAction, std::function<void()> startAction = nullptr);
  void Hide();
  void AdsLoaded(bool state);

  // Whether the waiting overlay is up.
  bool IsShown() const { return _shown; }

  void OnDestroy() override;

 private:
  void ShowAds();
  void Reset();
  void Forget();
  void Subscribe(engine::Event<bool>& loadState);

  IAdsService* _adsService = nullptr;
  std::function<void(bool)> _successAction;
  std::function<void()> _startAction;
  std::function<void()> _closeAction;
  bool _isInter = false;
  bool _shown = false;
  engine::Event<bool>* _subscribedTo = nullptr;
  engine::EventToken _token = 0;
};

}  // namespace game
