#pragma once
// Starts the remote-configuration platform and loads the remote settings through the provider.
//
// Initialize(callback): already initialised -> callback(true). Otherwise sets the platform's
// log level to debug and starts its dependency check. The answer arrives on the main thread:
// "Available" initialises the service and answers true; any other status, a check that fails
// outright, or no answer within the time-out (10 s of real time by default) logs an error and
// answers false, so the game flow always moves on. A late answer after the time-out is ignored.
//
// LoadRemoteData(callback):
// - not initialised: "Can't load remote data, service not initialized", callback(false), no fetch;
// - a callback of an earlier load still pending: error "Remote Data already loading", and this
//   request is dropped (its callback is never called);
// - else the callback becomes the pending one and a fetch with a cache age of 0 starts. When it
//   ends: canceled -> error "Fetch canceled.", faulted -> error "Fetch encountered an error.",
//   then the last fetch's status decides:
//     pending                  error "Latest Fetch call still pending."
//     failure, throttled       error "Fetch throttled until " + the throttle's end
//     failure, other reason    error "Fetch failed: " + the reason's name ("Fetch failed: Other")
//     failure, error or none   error "Fetch failed for unknown reason"
//     success                  activate the fetched values; once activation completed, log
//                              "Remote data loaded and ready (last fetch time {0}).", apply them
//                              (IRemoteDataProvider::RemoteDataLoaded) and answer true
//   An error is logged as "LoadRemoteData ERROR: " + message; the pending callback is cleared and
//   then called with false (so it may start a new load). A canceled fetch whose last status
//   still says success answers false and applies the values all the same.
// Callbacks of the platform that arrive after this service is destroyed are dropped.

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/RemoteConfig.h"
#include "engine/routine/RoutineHost.h"
#include "game/foundation/remote/IRemoteDataProvider.h"
#include "game/foundation/remote/IRemoteDataService.h"
#include "game/foundation/config/ISaveLoadConfigService.h"

namespace game {

class RemoteDataService : public IRemoteDataService, public engine::RoutineHost {
 public:
  static constexpr double DefaultDependencyTimeoutSeconds = 10;

  // `saveLoadConfig` is kept and not used. A time-out of 0 or less waits for ever.
  RemoteDataService(IRemoteDataProvider& dataProvider, ISaveLoadConfigService* saveLoadConfig,
                    engine::RemoteConfig& platform,
                    double dependencyTimeoutSeconds = DefaultDependencyTimeoutSeconds);
  ~RemoteDataService() override;
  RemoteDataService(const RemoteDataService&) = delete;
  RemoteDataService& operator=(const RemoteDataService&) = delete;

  bool IsInitialized() const override { return _isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void LoadRemoteData(std::function<void(bool)> callback) override;

  engine::RemoteDependencyStatus DependencyStatus() const { return _dependencyStatus; }
  bool HasPendingLoad() const { return static_cast<bool>(_fetchResultCallback); }

 private:
  struct DependencyCheck;
  void DependencyChecked(const engine::RemoteDependencyResult& result, const std::string& why,
                         const std::function<void(bool)>& callback);
  void FetchCompleted(engine::RemoteFetchTaskResult task);
  void ReportError(const std::string& message);
  void DataLoaded();

  engine::RemoteDependencyStatus _dependencyStatus = engine::RemoteDependencyStatus::UnavailableOther;
  IRemoteDataProvider* _dataProvider;
  ISaveLoadConfigService* saveLoadConfigService;
  engine::RemoteConfig* _platform;
  double _dependencyTimeoutSeconds;
  std::function<void(bool)> _fetchResultCallback;
  bool _isInitialized = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
