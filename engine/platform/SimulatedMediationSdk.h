#pragma once
// A stand-in for the ads mediation SDK on the desktop: it answers the calls an ads provider
// makes with scripted outcomes and timings, and raises the SDK's callbacks.
//
// Rules:
// - Every callback is raised on the main thread from the frame's posted work
//   (Engine::Post), never inside the call that caused it. Timings count unscaled time (the
//   engine's unscaled clock), so they run on while the time scale is 0.
// - Start: InitializeSdk starts the SDK; after the init delay (default 0.5 s; a negative
//   delay never ends) IsInitialized becomes true and OnSdkInitialized is raised. A second
//   InitializeSdk while starting or started is a logged no-op. CompleteInit() ends the start
//   now (the callback arrives with the next frame's posted work).
// - Units: any unit id is accepted. Each unit, per kind (rewarded, interstitial), is Idle,
//   Loading, Loaded or Showing. A load for a unit that is Loading, Loaded or Showing is a
//   logged no-op (providers ask for duplicate loads, a real SDK tolerates them).
// - Loads follow the unit's queue of scripts, one script per load; an empty queue means
//   "fill after 1 s". Fill raises loaded (the unit becomes Loaded), Fail raises load failed
//   with its code (Idle), Never leaves the unit Loading. CompleteLoad(unit, ok) ends a load
//   now.
// - Shows follow the unit's queue of show scripts; an empty queue means "watch". A show of
//   a unit that is not Loaded raises failed to display with NotReadyCode.
//     rewarded Watch(duration 3, reward true, linger 0.1): displayed at once, received
//              reward after `duration` (when `reward`), hidden `linger` after that;
//     rewarded CloseEarly(after): displayed, then hidden after `after`, no reward;
//     interstitial Watch(duration 2): displayed at once, hidden after `duration`;
//     FailDisplay(code): failed to display at once.
//   A script's clickAt (seconds after the show, negative for none) raises the click too.
//   The unit is Showing from the show until hidden (or failed), then Idle.
// - Banners are state only: created (with position and background colour) and visible.
// - The journal holds one JSON object per call and callback (seq, game time, what, unit,
//   code); the SDK key appears only as "set" with its length, never its text.
//   SetJournalFile appends the same lines to a file (ads.jsonl).
// Main thread only. One SDK per engine, as an engine module (Install).

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/json/Json.h"
#include "engine/math/Color.h"

namespace engine {

class Engine;

enum class BannerPosition { TopCenter, BottomCenter };

struct AdLoadScript {
  enum class Kind { Fill, Fail, Never };
  Kind kind = Kind::Fill;
  double after = 1.0;
  int code = 0;

  static AdLoadScript Fill(double after = 1.0) { return {Kind::Fill, after, 0}; }
  static AdLoadScript Fail(int code, double after = 1.0) { return {Kind::Fail, after, code}; }
  static AdLoadScript Never() { return {Kind::Never, 0, 0}; }
};

struct RewardedShowScript {
  enum class Kind { Watch, CloseEarly, FailDisplay };
  Kind kind = Kind::Watch;
  double duration = 3.0;  // Watch: until the reward; CloseEarly: until hidden
  bool reward = true;
  double linger = 0.1;    // Watch: from the reward to hidden
  int code = 0;           // FailDisplay
  double clickAt = -1;

  static RewardedShowScript Watch(double duration = 3.0, bool reward = true, double linger = 0.1) {
    return {Kind::Watch, duration, reward, linger, 0, -1};
  }
  static RewardedShowScript CloseEarly(double after) { return {Kind::CloseEarly, after, false, 0, 0, -1}; }
  static RewardedShowScript FailDisplay(int code) { return {Kind::FailDisplay, 0, false, 0, code, -1}; }
};

struct InterstitialShowScript {
  enum class Kind { Watch, FailDisplay };
  Kind kind = Kind::Watch;
  double duration = 2.0;
  int code = 0;
  double clickAt = -1;

  static InterstitialShowScript Watch(double duration = 2.0) { return {Kind::Watch, duration, 0, -1}; }
  static InterstitialShowScript FailDisplay(int code) { return {Kind::FailDisplay, 0, code, -1}; }
};

class SimulatedMediationSdk : public EngineModule {
 public:
  static constexpr int NotReadyCode = -24;
  enum class UnitState { Idle, Loading, Loaded, Showing };
  struct BannerState {
    bool created = false;
    bool visible = false;
    BannerPosition position = BannerPosition::TopCenter;
    Color background{};
  };

  // The engine's SDK, added when it has none.
  static SimulatedMediationSdk& Install(Engine& engine);
  explicit SimulatedMediationSdk(Engine& engine);

  // SDK calls.
  void SetVerboseLogging(bool enabled);
  bool IsInitialized() const { return _initialized; }
  void SetSdkKey(const std::string& key);
  void InitializeSdk();
  void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);
  void LoadRewardedAd(const std::string& unit);
  void LoadInterstitial(const std::string& unit);
  bool IsRewardedAdReady(const std::string& unit) const;
  bool IsInterstitialReady(const std::string& unit) const;
  void ShowRewardedAd(const std::string& unit);
  void ShowInterstitial(const std::string& unit);
  void CreateBanner(const std::string& unit, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& unit, Color color);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);

  // Callbacks.
  Event<> OnSdkInitialized;
  Event<const std::string&> OnRewardedAdLoaded;
  Event<const std::string&, int> OnRewardedAdLoadFailed;
  Event<const std::string&, int> OnRewardedAdFailedToDisplay;
  Event<const std::string&> OnRewardedAdDisplayed;
  Event<const std::string&> OnRewardedAdClicked;
  Event<const std::string&> OnRewardedAdHidden;
  Event<const std::string&> OnRewardedAdReceivedReward;
  Event<const std::string&> OnInterstitialLoaded;
  Event<const std::string&, int> OnInterstitialLoadFailed;
  Event<const std::string&, int> OnInterstitialFailedToDisplay;
  Event<const std::string&> OnInterstitialHidden;
  Event<const std::string&> OnInterstitialDisplayed;
  Event<const std::string&> OnInterstitialClicked;

  // Scripting.
  void SetInitDelay(double seconds) { _initDelay = seconds; }
  void ScriptLoad(const std::string& unit, AdLoadScript script) { _loadScripts[unit].push_back(script); }
  void ScriptRewardedShow(const std::string& unit, RewardedShowScript script) { _rewardedScripts[unit].push_back(script); }
  void ScriptInterstitialShow(const std::string& unit, InterstitialShowScript script) {
    _interstitialScripts[unit].push_back(script);
  }
  void CompleteInit();
  void CompleteLoad(const std::string& unit, bool ok, int code = 0);

  // Inspection.
  UnitState RewardedState(const std::string& unit) const { return StateOf(_rewarded, unit); }
  UnitState InterstitialState(const std::string& unit) const { return StateOf(_interstitial, unit); }
  const BannerState* Banner(const std::string& unit) const;
  bool VerboseLogging() const { return _verbose; }
  const std::vector<Json>& Journal() const { return _journal; }
  // The "what" of every journal entry, in order.
  std::vector<std::string> JournalWhats() const;
  void SetJournalFile(const std::string& path);
  std::size_t PendingCallbacks() const { return _pending.size(); }

  void OnInput() override;

 private:
  enum class Kind { Rewarded, Interstitial };
  struct Unit {
    UnitState state = UnitState::Idle;
    std::uint64_t loadId = 0;  // the load a scheduled answer belongs to
  };
  struct Pending {
    double due = 0;
    std::uint64_t seq = 0;
    std::function<void()> run;
  };

  static UnitState StateOf(const std::map<std::string, Unit>& units, const std::string& unit);
  double Now() const;
  void At(double delay, std::function<void()> run);
  void Record(const std::string& what, const std::string& unit = {}, const int* code = nullptr);
  void Load(Kind kind, const std::string& unit);
  void FinishLoad(Kind kind, const std::string& unit, std::uint64_t loadId, bool ok, int code);
  void ScheduleClick(Kind kind, const std::string& unit, double at);

  Engine* _engine;
  bool _verbose = false;
  bool _initialized = false;
  bool _initializing = false;
  std::uint64_t _initId = 0;
  double _initDelay = 0.5;
  std::map<std::string, Unit> _rewarded;
  std::map<std::string, Unit> _interstitial;
  std::map<std::string, BannerState> _banners;
  std::map<std::string, std::deque<AdLoadScript>> _loadScripts;
  std::map<std::string, std::deque<RewardedShowScript>> _rewardedScripts;
  std::map<std::string, std::deque<InterstitialShowScript>> _interstitialScripts;
  std::vector<Pending> _pending;
  std::uint64_t _nextSeq = 0;
  std::uint64_t _nextLoadId = 0;
  std::vector<Json> _journal;
  std::ofstream _journalFile;
};

}  // namespace engine
