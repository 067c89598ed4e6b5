/*
 * Checks the platform's dependencies, then fetches, activates and applies remote settings,
 * reporting the outcome through a callback. Initialize must succeed before LoadRemoteData will
 * fetch, and a stored _fetchResultCallback makes a second load be dropped. A fetch runs through
 * FetchCompleted and ends in ReportError or, after activation, in DataLoaded; both empty the
 * pending callback before calling it. Platform callbacks hold a weak reference to _alive, so they
 * can tell whether the service still exists before touching it.
 */
#include "game/foundation/remote/RemoteDataService.h"

#include "engine/core/Debug.h"
#include "engine/routine/Routine.h"
#include "engine/text/Format.h"

namespace game {

// One dependency check: answered by the platform or by the time-out, whichever comes first.
struct RemoteDataService::DependencyCheck {
  bool answered = false;
  engine::RoutineHandle timeout{};
  std::function<void(bool)> callback;
};

RemoteDataService::RemoteDataService(IRemoteDataProvider& dataProvider, ISaveLoadConfigService* saveLoadConfig,
                                     engine::RemoteConfig& platform, double dependencyTimeoutSeconds)
    : _dataProvider(&dataProvider),
      saveLoadConfigService(saveLoadConfig),
      _platform(&platform),
      _dependencyTimeoutSeconds(dependencyTimeoutSeconds) {}

// The time-out routine uses a raw pointer to this service, so it must not outlive it.
RemoteDataService::~RemoteDataService() { StopAllCoroutines(); }

void RemoteDataService::Initialize(std::function<void(bool)> callback) {
  if (_isInitialized) {
    if (callback) callback(true);
    return;
  }
  engine::Debug::Log("Remote config initialization in progress");
  _platform->SetLogLevel(engine::RemoteConfigLogLevel::Debug);

  // Shared by the time-out routine and the platform's callback, so it lives until both have let
  // go; whichever sets answered first makes the other return without effect.
  auto check = std::make_shared<DependencyCheck>();
  check->callback = std::move(callback);
  if (_dependencyTimeoutSeconds > 0) {
    // The lambda captures nothing and takes its data as parameters: these are copied into the
    // coroutine frame, while captures would die with the temporary lambda at the end of this
    // statement.
    check->timeout = StartCoroutine([](RemoteDataService* self, std::shared_ptr<DependencyCheck> check,
                                       double seconds) -> engine::Routine {
      co_await engine::RealSeconds(seconds);
      if (check->answered) co_return;
      check->answered = true;
      self->DependencyChecked(engine::RemoteDependencyResult{true, engine::RemoteDependencyStatus::UnavailableOther},
                              engine::Format("no answer within {0} s", seconds), check->callback);
    }(this, check, _dependencyTimeoutSeconds));
  }
  // The service holds the owning pointer, so this expires when the service is destroyed. It is
  // tested first, before any member is used.
  std::weak_ptr<bool> alive = _alive;
  _platform->CheckDependencies([this, alive, check](engine::RemoteDependencyResult result) {
    if (alive.expired() || check->answered) return;
    check->answered = true;
    StopCoroutine(check->timeout);
    DependencyChecked(result, "the check failed", check->callback);
  });
}

void RemoteDataService::DependencyChecked(const engine::RemoteDependencyResult& result, const std::string& why,
                                          const std::function<void(bool)>& callback) {
  engine::Debug::Log("RemoteConfig configurations in progress");
  // When the check faulted, its status is not used and why supplies the logged text instead.
  _dependencyStatus = result.faulted ? engine::RemoteDependencyStatus::UnavailableOther : result.status;
  if (result.faulted || result.status != engine::RemoteDependencyStatus::Available) {
    engine::Debug::LogError(engine::Format("Remote config dependencies not available: {0}",
                                           result.faulted ? why : engine::RemoteDependencyStatusName(result.status)));
    if (callback) callback(false);
    return;
  }
  // Set before the callback runs, so the callback can call LoadRemoteData straight away.
  _isInitialized = true;
  _platform->TouchDefaultInstance();
  if (callback) callback(true);
}

void RemoteDataService::LoadRemoteData(std::function<void(bool)> callback) {
  if (!_isInitialized) {
    engine::Debug::Log("Can't load remote data, service not initialized");
    if (callback) callback(false);
    return;
  }
  if (_fetchResultCallback) {
    engine::Debug::LogError("Remote Data already loading");
    return;
  }
  _fetchResultCallback = std::move(callback);
  engine::Debug::Log("Fetching data...");
  std::weak_ptr<bool> alive = _alive;
  _platform->FetchAsync(0, [this, alive](engine::RemoteFetchTaskResult task) {
    if (!alive.expired()) FetchCompleted(task);
  });
}

void RemoteDataService::FetchCompleted(engine::RemoteFetchTaskResult task) {
  // Neither branch returns, so the status below is read in any case. A canceled fetch with a
  // throttled failure logs two errors, but its callback gets false once, because the first
  // ReportError emptied the pending slot.
  if (task == engine::RemoteFetchTaskResult::Canceled) {
    ReportError("Fetch canceled.");
  } else if (task == engine::RemoteFetchTaskResult::Faulted) {
    ReportError("Fetch encountered an error.");
  }
  const engine::RemoteConfigInfo& info = _platform->Info();
  switch (info.lastFetchStatus) {
    case engine::RemoteLastFetchStatus::Pending: ReportError("Latest Fetch call still pending."); break;
    case engine::RemoteLastFetchStatus::Failure:
      if (info.lastFetchFailureReason == engine::RemoteFetchFailureReason::Throttled) {
        ReportError("Fetch throttled until " + info.throttledEndTime.ToRoundTripString());
      } else if (info.lastFetchFailureReason == engine::RemoteFetchFailureReason::Other) {
        ReportError(std::string("Fetch failed: ") + engine::RemoteFetchFailureReasonName(info.lastFetchFailureReason));
      } else {
        ReportError("Fetch failed for unknown reason");
      }
      break;
    case engine::RemoteLastFetchStatus::Success: {
      std::weak_ptr<bool> alive = _alive;
      _platform->ActivateAsync([this, alive](bool) {
        if (alive.expired()) return;
        engine::Debug::Log(engine::Format("Remote data loaded and ready (last fetch time {0}).",
                                          _platform->Info().fetchTime.ToRoundTripString()));
        DataLoaded();
      });
      break;
    }
  }
}

void RemoteDataService::ReportError(const std::string& message) {
  engine::Debug::LogError("LoadRemoteData ERROR: " + message);
  auto callback = std::move(_fetchResultCallback);
  // A moved-from std::function has an unspecified state, so it is cleared explicitly;
  // HasPendingLoad and LoadRemoteData test it.
  _fetchResultCallback = nullptr;
  if (callback) callback(false);
}

void RemoteDataService::DataLoaded() {
  // Applied before the callback runs, so code that continues on true reads the settings after
  // parsing.
  _dataProvider->RemoteDataLoaded();
  auto callback = std::move(_fetchResultCallback);
  _fetchResultCallback = nullptr;
  if (callback) callback(true);
}

}  // namespace game
