/*
 * Plays the part of an ads mediation SDK, with answers that come from scripts and timers. An
 * accepted start, load or show writes a journal entry, updates the state and normally queues its
 * answer through At. OnInput later hands the answers that have come due to Engine::Post, and there
 * they journal themselves and raise their event. Starts and loads carry an id, so an answer that
 * has been superseded does nothing when it finally runs. A script must be queued before the load
 * or show it is meant for, because that call takes one from the front of the queue.
 */
#include "engine/platform/SimulatedMediationSdk.h"

#include <algorithm>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

// Returns the module the engine already has, so a repeated call keeps its scripts, journal and
// event handlers.
SimulatedMediationSdk& SimulatedMediationSdk::Install(Engine& engine) {
  if (auto* existing = engine.GetModule<SimulatedMediationSdk>()) return *existing;
  return *engine.AddModule(std::make_unique<SimulatedMediationSdk>(engine));
}

SimulatedMediationSdk::SimulatedMediationSdk(Engine& engine) : _engine(&engine) {}

double SimulatedMediationSdk::Now() const { return _engine->TimeData().unscaledTime; }

// Queues work and never runs it here, not even for a zero delay, which is how callbacks stay out
// of the call that caused them. A negative delay counts as zero. The sequence number keeps the
// order of calls for entries with the same due time.
void SimulatedMediationSdk::At(double delay, std::function<void()> run) {
  _pending.push_back(Pending{Now() + std::max(0.0, delay), ++_nextSeq, std::move(run)});
}

// Moves the due entries out of the queue before posting them, so PendingCallbacks stops counting
// them here. Work that a posted callback schedules goes into the queue again and waits for a later
// OnInput.
void SimulatedMediationSdk::OnInput() {
  if (_pending.empty()) return;
  const double now = Now();
  std::vector<Pending> due;
  for (auto it = _pending.begin(); it != _pending.end();) {
    // The small tolerance lets an entry run on time when floating-point rounding has put its due
    // time a hair above the clock.
    if (it->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  // A long frame can make several answers due together. With a show at 10 s, a reward due at 13
  // and a hide due at 13.1 are still posted in that order, and equal times fall back to the order
  // of scheduling.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& p : due) _engine->Post(std::move(p.run));
}

// Builds one journal entry and sends it to the log, the file and memory as enabled. An empty unit
// or a null code leaves its field out, while a code of 0 is still written because the pointer is
// tested, not the value.
void SimulatedMediationSdk::Record(const std::string& what, const std::string& unit, const int* code) {
  Json line = Json::object();
  // Taken before the entry is pushed, so numbering starts at 1.
  line["seq"] = _journal.size() + 1;
  line["game_t"] = _engine->TimeData().time;
  line["channel"] = "ads";
  line["what"] = what;
  if (!unit.empty()) line["unit"] = unit;
  if (code) line["code"] = *code;
  if (_verbose) Debug::Log("[ads] " + what + (unit.empty() ? std::string() : " " + unit) +
                           (code ? " code " + std::to_string(*code) : std::string()));
  if (_journalFile.is_open()) {
    // Invalid UTF-8 in a unit id is replaced, as dump would otherwise throw. This must come before
    // the move below, which gives the entry away.
    _journalFile << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    _journalFile.flush();
  }
  _journal.push_back(std::move(line));
}

std::vector<std::string> SimulatedMediationSdk::JournalWhats() const {
  std::vector<std::string> out;
  for (const auto& line : _journal) out.push_back(line["what"].get<std::string>());
  return out;
}

void SimulatedMediationSdk::SetJournalFile(const std::string& path) {
  _journalFile.close();
  _journalFile.open(path, std::ios::out | std::ios::app | std::ios::binary);
  if (!_journalFile.is_open()) Debug::LogWarning("Ads SDK journal cannot be written to " + path);
}

void SimulatedMediationSdk::SetVerboseLogging(bool enabled) {
  // Set before recording, so "verbose_on" is itself printed to the log and "verbose_off" is not.
  _verbose = enabled;
  Record(enabled ? "verbose_on" : "verbose_off");
}

void SimulatedMediationSdk::SetSdkKey(const std::string& key) {
  Record("set_sdk_key");
  // Record has just pushed this call's entry, so back() is the one to extend. Nothing may be
  // recorded in between.
  _journal.back()["sdk_key"] = key.empty() ? "empty" : "set";
  _journal.back()["length"] = key.size();
}

void SimulatedMediationSdk::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
  Record("set_data_processing_options");
  _journal.back()["options"] = options;
  _journal.back()["country"] = country;
  _journal.back()["state"] = state;
}

void SimulatedMediationSdk::InitializeSdk() {
  if (_initialized || _initializing) {
    Record("initialize_ignored");
    return;
  }
  Record("initialize");
  _initializing = true;
  // Each start attempt gets its own id, and the callback below acts only while that id is the
  // latest.
  const std::uint64_t id = ++_initId;
  if (_initDelay < 0) return;  // never starts, unless CompleteInit
  At(_initDelay, [this, id] {
    if (_initialized || id != _initId) return;
    _initialized = true;
    _initializing = false;
    Record("sdk_initialized");
    OnSdkInitialized.Raise();
  });
}

// Works with or without an earlier InitializeSdk. If called twice before the callback runs, only
// the later call's callback passes the id check, so the event is raised once.
void SimulatedMediationSdk::CompleteInit() {
  if (_initialized) return;
  _initializing = true;
  const std::uint64_t id = ++_initId;  // any scheduled start is dropped
  At(0, [this, id] {
    if (_initialized || id != _initId) return;
    _initialized = true;
    _initializing = false;
    Record("sdk_initialized");
    OnSdkInitialized.Raise();
  });
}

// Looks the unit up without inserting it, so asking about an unknown unit reports Idle and leaves
// the map as it was.
SimulatedMediationSdk::UnitState SimulatedMediationSdk::StateOf(const std::map<std::string, Unit>& units,
                                                                const std::string& unit) {
  auto it = units.find(unit);
  return it == units.end() ? UnitState::Idle : it->second.state;
}

void SimulatedMediationSdk::LoadRewardedAd(const std::string& unit) { Load(Kind::Rewarded, unit); }
void SimulatedMediationSdk::LoadInterstitial(const std::string& unit) { Load(Kind::Interstitial, unit); }

// Accepts a load only for an Idle unit. An ignored load returns before the script queue is
// touched, so it uses up no script.
void SimulatedMediationSdk::Load(Kind kind, const std::string& unit) {
  const char* prefix = kind == Kind::Rewarded ? "rewarded_" : "interstitial_";
  Unit& u = (kind == Kind::Rewarded ? _rewarded : _interstitial)[unit];
  if (u.state != UnitState::Idle) {
    Record(std::string(prefix) + "load_ignored", unit);
    return;
  }
  Record(std::string(prefix) + "load", unit);
  u.state = UnitState::Loading;
  u.loadId = ++_nextLoadId;
  AdLoadScript script = AdLoadScript::Fill();
  // The queue is keyed by unit id alone, so a rewarded and an interstitial unit with the same id
  // draw from the same load scripts.
  auto& queue = _loadScripts[unit];
  if (!queue.empty()) {
    script = queue.front();
    queue.pop_front();
  }
  if (script.kind == AdLoadScript::Kind::Never) return;
  const std::uint64_t loadId = u.loadId;
  const bool ok = script.kind == AdLoadScript::Kind::Fill;
  const int code = script.code;
  At(script.after, [this, kind, unit, loadId, ok, code] { FinishLoad(kind, unit, loadId, ok, code); });
}

// Ends the load of this id in both kinds where one is under way, and does nothing for the others.
// For example, a load with id 1 is given id 2 here, so its timed answer, still carrying 1, fails
// the check in FinishLoad.
void SimulatedMediationSdk::CompleteLoad(const std::string& unit, bool ok, int code) {
  for (Kind kind : {Kind::Rewarded, Kind::Interstitial}) {
    auto& units = kind == Kind::Rewarded ? _rewarded : _interstitial;
    auto it = units.find(unit);
    if (it == units.end() || it->second.state != UnitState::Loading) continue;
    it->second.loadId = ++_nextLoadId;  // a scheduled answer of that load is dropped
    const std::uint64_t loadId = it->second.loadId;
    At(0, [this, kind, unit, loadId, ok, code] { FinishLoad(kind, unit, loadId, ok, code); });
  }
}

void SimulatedMediationSdk::FinishLoad(Kind kind, const std::string& unit, std::uint64_t loadId, bool ok, int code) {
  Unit& u = (kind == Kind::Rewarded ? _rewarded : _interstitial)[unit];
  // Drops an answer whose load has already ended or has been given a newer id.
  if (u.state != UnitState::Loading || u.loadId != loadId) return;
  const bool rewarded = kind == Kind::Rewarded;
  if (ok) {
    // The state changes before the event is raised, so a handler can show the ad at once, or after
    // a failure start the next load.
    u.state = UnitState::Loaded;
    Record(rewarded ? "rewarded_loaded" : "interstitial_loaded", unit);
    if (rewarded) OnRewardedAdLoaded.Raise(unit);
    else OnInterstitialLoaded.Raise(unit);
  } else {
    u.state = UnitState::Idle;
    Record(rewarded ? "rewarded_load_failed" : "interstitial_load_failed", unit, &code);
    if (rewarded) OnRewardedAdLoadFailed.Raise(unit, code);
    else OnInterstitialLoadFailed.Raise(unit, code);
  }
}

bool SimulatedMediationSdk::IsRewardedAdReady(const std::string& unit) const {
  return StateOf(_rewarded, unit) == UnitState::Loaded;
}

bool SimulatedMediationSdk::IsInterstitialReady(const std::string& unit) const {
  return StateOf(_interstitial, unit) == UnitState::Loaded;
}

// A negative time means no click. The click changes no state and is not tied to the ad still being
// on screen.
void SimulatedMediationSdk::ScheduleClick(Kind kind, const std::string& unit, double at) {
  if (at < 0) return;
  At(at, [this, kind, unit] {
    if (kind == Kind::Rewarded) {
      Record("rewarded_clicked", unit);
      OnRewardedAdClicked.Raise(unit);
    } else {
      Record("interstitial_clicked", unit);
      OnInterstitialClicked.Raise(unit);
    }
  });
}

// Takes a show script only when the unit is Loaded. A show that comes too early, or while the ad
// is Showing, fails with NotReadyCode and leaves both the state and the script queue alone.
void SimulatedMediationSdk::ShowRewardedAd(const std::string& unit) {
  Unit& u = _rewarded[unit];
  if (u.state != UnitState::Loaded) {
    Record("rewarded_show_not_ready", unit);
    At(0, [this, unit] {
      int code = NotReadyCode;
      Record("rewarded_failed_to_display", unit, &code);
      OnRewardedAdFailedToDisplay.Raise(unit, code);
    });
    return;
  }
  Record("rewarded_show", unit);
  RewardedShowScript script = RewardedShowScript::Watch();
  auto& queue = _rewardedScripts[unit];
  if (!queue.empty()) {
    script = queue.front();
    queue.pop_front();
  }
  if (script.kind == RewardedShowScript::Kind::FailDisplay) {
    // The loaded ad is spent at once, so the unit stops being ready before the failure callback
    // arrives.
    u.state = UnitState::Idle;
    const int code = script.code;
    At(0, [this, unit, code] {
      int c = code;
      Record("rewarded_failed_to_display", unit, &c);
      OnRewardedAdFailedToDisplay.Raise(unit, c);
    });
    return;
  }
  u.state = UnitState::Showing;
  At(0, [this, unit] {
    Record("rewarded_displayed", unit);
    OnRewardedAdDisplayed.Raise(unit);
  });
  ScheduleClick(Kind::Rewarded, unit, script.clickAt);
  double hiddenAt = script.duration;
  // With the default script the reward comes at 3 s and the hide at 3.1 s. CloseEarly keeps
  // hiddenAt at its duration and schedules no reward. With a linger of 0 both fall due together,
  // and the reward still comes first because it is scheduled first.
  if (script.kind == RewardedShowScript::Kind::Watch) {
    if (script.reward)
      At(script.duration, [this, unit] {
        Record("rewarded_received_reward", unit);
        OnRewardedAdReceivedReward.Raise(unit);
      });
    hiddenAt = script.duration + script.linger;
  }
  At(hiddenAt, [this, unit] {
    // Idle before the event is raised, so a handler can load the next ad from inside it.
    _rewarded[unit].state = UnitState::Idle;
    Record("rewarded_hidden", unit);
    OnRewardedAdHidden.Raise(unit);
  });
}

// Follows the same steps as ShowRewardedAd with its own units and scripts, but has no reward and
// no linger.
void SimulatedMediationSdk::ShowInterstitial(const std::string& unit) {
  Unit& u = _interstitial[unit];
  if (u.state != UnitState::Loaded) {
    Record("interstitial_show_not_ready", unit);
    At(0, [this, unit] {
      int code = NotReadyCode;
      Record("interstitial_failed_to_display", unit, &code);
      OnInterstitialFailedToDisplay.Raise(unit, code);
    });
    return;
  }
  Record("interstitial_show", unit);
  InterstitialShowScript script = InterstitialShowScript::Watch();
  auto& queue = _interstitialScripts[unit];
  if (!queue.empty()) {
    script = queue.front();
    queue.pop_front();
  }
  if (script.kind == InterstitialShowScript::Kind::FailDisplay) {
    u.state = UnitState::Idle;
    const int code = script.code;
    At(0, [this, unit, code] {
      int c = code;
      Record("interstitial_failed_to_display", unit, &c);
      OnInterstitialFailedToDisplay.Raise(unit, c);
    });
    return;
  }
  u.state = UnitState::Showing;
  At(0, [this, unit] {
    Record("interstitial_displayed", unit);
    OnInterstitialDisplayed.Raise(unit);
  });
  ScheduleClick(Kind::Interstitial, unit, script.clickAt);
  At(script.duration, [this, unit] {
    _interstitial[unit].state = UnitState::Idle;
    Record("interstitial_hidden", unit);
    OnInterstitialHidden.Raise(unit);
  });
}

// Creating a banner again changes its position but keeps its visibility and background.
void SimulatedMediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
  Record("banner_create", unit);
  BannerState& b = _banners[unit];
  b.created = true;
  b.position = position;
}

void SimulatedMediationSdk::SetBannerBackgroundColor(const std::string& unit, Color color) {
  Record("banner_background", unit);
  // May insert an entry that is not yet created, so a colour set early survives until
  // CreateBanner. ShowBanner therefore checks the created flag as well as the entry.
  _banners[unit].background = color;
}

void SimulatedMediationSdk::ShowBanner(const std::string& unit) {
  auto it = _banners.find(unit);
  if (it == _banners.end() || !it->second.created) {
    Record("banner_show_ignored", unit);
    return;
  }
  Record("banner_show", unit);
  it->second.visible = true;
}

void SimulatedMediationSdk::HideBanner(const std::string& unit) {
  Record("banner_hide", unit);
  auto it = _banners.find(unit);
  if (it != _banners.end()) it->second.visible = false;
}

// Null for an id with no entry. An entry may exist with created still false, when only its
// background has been set.
const SimulatedMediationSdk::BannerState* SimulatedMediationSdk::Banner(const std::string& unit) const {
  auto it = _banners.find(unit);
  return it == _banners.end() ? nullptr : &it->second;
}

}  // namespace engine
