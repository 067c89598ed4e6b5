/*
 * Applies the game's ad rules between callers and one provider. A placement is loaded through
 * CachePlacement, tested by the readiness methods and then shown; the show methods mute the music
 * and move the time mark before calling the provider, and the close callback or the refusal path
 * undoes the muting. Provider callbacks can arrive late, so those that touch this object first
 * check a shared alive flag, and each show has its own small state.
 */
#include "game/services/AbstractAdsService.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/prefs/EncryptedPrefs.h"
#include "game/foundation/sound/MusicManager.h"
#include "game/services/ADS.h"

namespace game {

// The data and the provider are held as plain pointers, and the destructor still calls the
// provider, so both must outlive this object.
AbstractAdsService::AbstractAdsService(AdsData& data, IAdsProvider& provider)
    : _data(&data), _provider(&provider), _lastAdsShowTime(std::numeric_limits<float>::lowest()) {
  // The handlers hold the flag weakly: a strong copy would keep it from expiring when the service
  // goes.
  std::weak_ptr<bool> alive = _alive;
  _rewardedToken = _provider->RewardedLoadState().Add([this, alive](bool state) {
    if (!alive.expired()) _rewardedLoadState.Raise(state);
  });
  _interstitialToken = _provider->InterstitialLoadState().Add([this, alive](bool state) {
    if (!alive.expired()) _interstitialLoadState.Raise(state);
  });
}

// The flag is dropped before the handlers are removed, so a callback that still arrives finds it
// expired and leaves the members alone.
AbstractAdsService::~AbstractAdsService() {
  _alive.reset();
  _provider->RewardedLoadState().Remove(_rewardedToken);
  _provider->InterstitialLoadState().Remove(_interstitialToken);
  if (ADS::Service == this) ADS::Service = nullptr;
}

double AbstractAdsService::Clock() { return engine::Time::timeAsDouble(); }

bool AbstractAdsService::IsInitialized() const { return ProviderReady(); }

void AbstractAdsService::Initialize(std::function<void(bool)> callback) {
  _provider->Initialize([callback](bool result) {
    if (callback) callback(result);
  });
}

void AbstractAdsService::SetAdsEnable(bool enable) { _provider->SetAdsEnable(enable); }

void AbstractAdsService::ShowBanner() {
  if (ProviderReady() && _data->Banner.IsEnabled()) _provider->ShowBanner();
}

void AbstractAdsService::HideBanner() { _provider->HideBanner(); }

// The comparison is strict: with the mark at 100 and a delay of 30, the answer is false at 130 and
// true just after.
bool AbstractAdsService::CanShowAds() const { return _lastAdsShowTime + _data->InterstitialDelay < Clock(); }

// Shared load path for both placements. The request runs before this method returns, while the
// provider's answer may come during that call or much later.
void AbstractAdsService::CachePlacement(AdsPlacement& placement,
                                        const std::function<void(std::function<void(bool)>)>& request,
                                        std::function<void(bool)> resultCallback) {
  if (placement.state != PlacementState::NotReady) {
    if (resultCallback) resultCallback(false);
    return;
  }
  // Marked before the request, because a provider may answer inside the call, and its result has
  // to come after the start of the load.
  placement.StartCache();
  std::weak_ptr<bool> alive = _alive;
  AdsPlacement* target = &placement;
  request([alive, target, resultCallback](bool result) {
    // Once the service is gone the answer is dropped whole: neither the placement nor the caller's
    // callback hears of it.
    if (alive.expired()) return;
    target->CacheResult(result);
    if (resultCallback) resultCallback(result);
  });
}

void AbstractAdsService::CacheInterstitial(std::function<void(bool)> resultCallback) {
  // Before the provider has started, the callback is not called at all, so a caller must not wait
  // for it.
  if (!ProviderReady()) return;
  CachePlacement(
      _data->Interstitial, [this](std::function<void(bool)> handler) { _provider->CacheInterstitial(std::move(handler)); },
      std::move(resultCallback));
}

void AbstractAdsService::CacheRewarded(std::function<void(bool)> resultCallback) {
  if (!ProviderReady()) return;
  CachePlacement(
      _data->Rewarded, [this](std::function<void(bool)> handler) { _provider->CacheRewarded(std::move(handler)); },
      std::move(resultCallback));
}

// More than a query: a call can start a load. It still answers false then, even if the provider
// finishes at once, and the next call sees the result.
bool AbstractAdsService::IsInterstitialReady() {
  if (!ProviderReady()) return false;
  AdsPlacement& placement = _data->Interstitial;
  if (placement.IsEnabled() && placement.state == PlacementState::Loaded && CanShowAds() &&
      _provider->IsInterstitialReady())
    return true;
  // Only readiness needs the placement enabled; a NotReady one starts its load either way
  // (whether the network then loads a disabled placement is the provider's rule).
  if (placement.state == PlacementState::NotReady) CacheInterstitial(nullptr);
  return false;
}

// A Loaded placement that the provider reports as not ready gives false and starts no load, since
// only NotReady leads to one.
bool AbstractAdsService::IsRewardedReady() {
  if (!ProviderReady()) return false;
  AdsPlacement& placement = _data->Rewarded;
  bool ready = false;
  if (placement.IsEnabled() && placement.state == PlacementState::Loaded) ready = _provider->IsRewardedReady();
  if (placement.IsEnabled() && !ready && placement.state == PlacementState::NotReady) CacheRewarded(nullptr);
  return ready;
}

void AbstractAdsService::Mute() {
  MusicManager* music = MusicManager::Instance();
  // Read before the music is turned off, as afterwards the player's own choice could no longer be
  // told. Without a manager it counts as off.
  _isMusicEnabled = music && music->Enabled();
  if (music) music->setEnabled(false);
}

void AbstractAdsService::UnMute() {
  if (!_isMusicEnabled) return;
  if (MusicManager* music = MusicManager::Instance()) music->setEnabled(true);
}

// Muting and the mark come before the provider call because the provider may run the close inside
// it; done afterwards, they would silence the music again with no close left to restore it.
bool AbstractAdsService::ShowInterstitial(std::function<void()> onShow, std::function<void()> onClose) {
  if (!ProviderReady() || !IsInterstitialReady()) return false;
  Mute();
  const double previousMark = _lastAdsShowTime;
  _lastAdsShowTime = Clock();
  // Shared by the callbacks and this method, since the callbacks can outlive the call.
  auto show = std::make_shared<ShowState>();
  std::weak_ptr<bool> alive = _alive;
  const bool shown = _provider->ShowInterstitial(
      [show, onShow] {
        if (!show->voided && !show->closed && onShow) onShow();
      },
      [this, alive, show, onClose] {
        if (alive.expired() || show->voided || show->closed) return;
        // Set before the other steps, so a second close arriving while they run is ignored.
        show->closed = true;
        UnMute();
        // The interval counts from the close: an ad opened at 100 and closed at 130 with a delay
        // of 60 blocks the next interstitial until after 190.
        _lastAdsShowTime = Clock();
        _data->Interstitial.Shown();
        CacheInterstitial(nullptr);
        // Comes last, so the caller finds the music restored, the mark renewed and the reload
        // already requested.
        if (onClose) onClose();
      });
  if (shown || show->closed) return true;  // a provider that closed before refusing did show it
  // From here on, late callbacks of the refused show do nothing; otherwise a stray close would
  // mark the placement as shown.
  show->voided = true;
  _lastAdsShowTime = previousMark;
  UnMute();
  return false;
}

// The mark set here is the one CanShowAds reads, so a rewarded ad also holds back the next
// interstitial, though it does not wait for the interval itself.
bool AbstractAdsService::ShowRewardedVideo(std::function<void()> onShow, std::function<void(bool)> onComplete,
                                           std::function<void()> onClose) {
  if (!ProviderReady() || !IsRewardedReady()) return false;
  Mute();
  const double previousMark = _lastAdsShowTime;
  _lastAdsShowTime = Clock();
  auto show = std::make_shared<ShowState>();
  std::weak_ptr<bool> alive = _alive;
  const bool shown = _provider->ShowRewardedVideo(
      [show, onShow] {
        if (!show->voided && !show->closed && onShow) onShow();
      },
      [show, onComplete](bool result) {
        // Does not test closed, so a result that the provider delivers after the close still
        // reaches the caller.
        if (!show->voided && onComplete) onComplete(result);
      },
      [this, alive, show, onClose] {
        if (alive.expired() || show->voided || show->closed) return;
        show->closed = true;
        UnMute();
        _lastAdsShowTime = Clock();
        _data->Rewarded.Shown();
        if (onClose) onClose();
      });
  if (shown || show->closed) return true;
  show->voided = true;
  // A refused show must not cost waiting time: a mark moved from 100 to 150 returns to 100.
  _lastAdsShowTime = previousMark;
  UnMute();
  return false;
}

// The watched counts live only in the preferences, with 0 when nothing is saved. The show methods
// here do not call the setters, so raising a count is up to the caller.
int AbstractAdsService::WatchedRewarded() const { return engine::EncryptedPrefs::GetInt("watchedRewarded", 0); }
void AbstractAdsService::SetWatchedRewarded(int value) { engine::EncryptedPrefs::SetInt("watchedRewarded", value); }
int AbstractAdsService::WatchedInterstitial() const { return engine::EncryptedPrefs::GetInt("watchedInterstitials", 0); }
void AbstractAdsService::SetWatchedInterstitial(int value) {
  engine::EncryptedPrefs::SetInt("watchedInterstitials", value);
}

}  // namespace game
