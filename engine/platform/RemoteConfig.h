#pragma once
// The remote-configuration platform the game talks to: a key -> string value store that is
// fetched from somewhere, then activated. The game's remote-data service drives it.
//
// Operations: a dependency check; the log level; a fetch with a cache age; the last fetch's
// status, failure reason, throttle end and fetch time; activation of the fetched values;
// all keys and the string value of a key (of the ACTIVE values: fetched values count only
// once activated).
// Every completion callback runs on the main thread, from the frame's posted work (never
// inside the call that started it).

#include <functional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace engine {

enum class RemoteDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther
};
const char* RemoteDependencyStatusName(RemoteDependencyStatus status);

// The outcome of a dependency check: a status, or a check that failed outright.
struct RemoteDependencyResult {
  bool faulted = false;
  RemoteDependencyStatus status = RemoteDependencyStatus::Available;
};

// How the fetch task itself ended.
enum class RemoteFetchTaskResult { Completed, Canceled, Faulted };
const char* RemoteFetchTaskResultName(RemoteFetchTaskResult result);

enum class RemoteLastFetchStatus { Success, Failure, Pending };
const char* RemoteLastFetchStatusName(RemoteLastFetchStatus status);

enum class RemoteFetchFailureReason { None, Throttled, Error, Other };
const char* RemoteFetchFailureReasonName(RemoteFetchFailureReason reason);

enum class RemoteConfigLogLevel { Verbose, Debug, Info, Warning, Error };

// What the platform knows of the last fetch.
struct RemoteConfigInfo {
  RemoteLastFetchStatus lastFetchStatus = RemoteLastFetchStatus::Pending;  // nothing fetched yet
  RemoteFetchFailureReason lastFetchFailureReason = RemoteFetchFailureReason::None;
  DateTime throttledEndTime;  // when lastFetchFailureReason is Throttled
  DateTime fetchTime;         // of the last successful fetch (UTC); the smallest date before one
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  virtual void CheckDependencies(std::function<void(RemoteDependencyResult)> done) = 0;
  virtual void SetLogLevel(RemoteConfigLogLevel level) = 0;
  // Makes the platform's default instance (nothing to do for a substitute but count it).
  virtual void TouchDefaultInstance() = 0;

  // Fetches the values unless the last successful fetch is younger than `cacheAgeSeconds`
  // (0: always fetch anew). `done` gets how the task ended; Info() then tells the status.
  virtual void FetchAsync(double cacheAgeSeconds, std::function<void(RemoteFetchTaskResult)> done) = 0;
  virtual const RemoteConfigInfo& Info() const = 0;
  // Makes the fetched values the active ones; `done(true)` when there were new values.
  virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;

  // The keys of the active values, in the source's order.
  virtual std::vector<std::string> Keys() const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  // The active string value of `key`; "" when there is none.
  virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace engine
