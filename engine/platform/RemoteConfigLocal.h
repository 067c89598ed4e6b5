#pragma once
// The remote-configuration platform on this machine: its values come from a local JSON object
// of key -> string value, `remote-config.json` in the data directory, or the file named by the
// environment variable SIDEBRAWL_REMOTE_CONFIG (ResolveSourcePath), or from values given in
// code (tests). A member that is not a string is taken as its compact JSON text, so a settings
// object may be written inline: {"v2_gameSettings": {"runDelay": 3}}.
//
// Behaviour, scriptable for tests:
// - CheckDependencies: by default Available, delivered one frame later. ScriptDependencyCheck
//   queues outcomes (a status, or a check that fails outright) with their delays; a delay of
//   Never leaves the check unanswered.
// - FetchAsync: by default the task completes one frame later with status Success, having read
//   the source anew (a missing file gives no values; a file that is not a JSON object logs an
//   error and the fetch ends as Failure / Error, and so does one that is not a regular file,
//   is larger than MaxSourceBytes or goes beyond the JSON limits of engine/json/Json.h; such
//   a file is refused at once, never waited on or read whole). With a cache age above 0 and a successful
//   fetch younger than that, the source is not read again. ScriptFetch queues forced outcomes
//   (task result, the status and failure reason it leaves, the throttle end, the delay); an
//   outcome that leaves Success reads the source like the default.
// - ActivateAsync: makes the last fetched values the active ones after the activation delay
//   (default one frame); done(true) when there was something new to activate.
// - Keys / HasKey / GetValue read the active values only; HasKey and GetValue take constant
//   time (a key given twice in code: the first one counts).
// Delays count frames (at least one) or unscaled seconds of the current engine. Every
// completion is posted to the engine that was current at the request (Engine::Post) and so
// runs on the main thread in a later frame's input phase; completions of a substitute that
// was destroyed are dropped. With no current engine a request logs an error and never
// completes. Values are never logged.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/RemoteConfig.h"

namespace engine {

struct RemoteConfigDelay {
  enum class Kind { Frames, Seconds, Never };
  Kind kind = Kind::Frames;
  int frames = 1;
  double seconds = 0;

  static RemoteConfigDelay Frames(int n) { return {Kind::Frames, n < 1 ? 1 : n, 0}; }
  static RemoteConfigDelay Seconds(double s) { return {Kind::Seconds, 1, s}; }
  static RemoteConfigDelay Never() { return {Kind::Never, 0, 0}; }
};

struct RemoteDependencyScript {
  RemoteDependencyResult result;
  RemoteConfigDelay delay;

  static RemoteDependencyScript Status(RemoteDependencyStatus status, RemoteConfigDelay delay = {}) {
    return {RemoteDependencyResult{false, status}, delay};
  }
  static RemoteDependencyScript Faulted(RemoteConfigDelay delay = {}) {
    return {RemoteDependencyResult{true, RemoteDependencyStatus::UnavailableOther}, delay};
  }
};

struct RemoteFetchScript {
  RemoteFetchTaskResult task = RemoteFetchTaskResult::Completed;
  // The status the fetch leaves; nullopt keeps the previous one.
  std::optional<RemoteLastFetchStatus> status = RemoteLastFetchStatus::Success;
  RemoteFetchFailureReason reason = RemoteFetchFailureReason::None;
  DateTime throttledEndTime;
  RemoteConfigDelay delay;

  static RemoteFetchScript Success(RemoteConfigDelay delay = {}) { return Make(RemoteFetchTaskResult::Completed, RemoteLastFetchStatus::Success, delay); }
  static RemoteFetchScript Failure(RemoteFetchFailureReason reason, RemoteConfigDelay delay = {}) {
    RemoteFetchScript s = Make(RemoteFetchTaskResult::Completed, RemoteLastFetchStatus::Failure, delay);
    s.reason = reason;
    return s;
  }
  static RemoteFetchScript Throttled(DateTime until, RemoteConfigDelay delay = {}) {
    RemoteFetchScript s = Failure(RemoteFetchFailureReason::Throttled, delay);
    s.throttledEndTime = until;
    return s;
  }
  static RemoteFetchScript Pending(RemoteConfigDelay delay = {}) {
    return Make(RemoteFetchTaskResult::Completed, RemoteLastFetchStatus::Pending, delay);
  }
  // The task ends canceled or faulted; `status` is what the platform reports afterwards
  // (nullopt: the status of the previous fetch).
  static RemoteFetchScript Canceled(std::optional<RemoteLastFetchStatus> status = std::nullopt,
                                    RemoteConfigDelay delay = {}) {
    return Make(RemoteFetchTaskResult::Canceled, status, delay);
  }
  static RemoteFetchScript Faulted(std::optional<RemoteLastFetchStatus> status = std::nullopt,
                                   RemoteConfigDelay delay = {}) {
    return Make(RemoteFetchTaskResult::Faulted, status, delay);
  }
  static RemoteFetchScript Make(RemoteFetchTaskResult task, std::optional<RemoteLastFetchStatus> status,
                                RemoteConfigDelay delay) {
    RemoteFetchScript s;
    s.task = task;
    s.status = status;
    s.delay = delay;
    return s;
  }
};

class RemoteConfigLocal : public RemoteConfig {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  static constexpr const char* FileName = "remote-config.json";
  static constexpr const char* PathVariable = "SIDEBRAWL_REMOTE_CONFIG";
  // The largest source file read; the game's remote settings are a few kilobytes.
  static constexpr std::size_t MaxSourceBytes = 1024 * 1024;

  // SIDEBRAWL_REMOTE_CONFIG when set and not empty, else `remote-config.json` in `dataDir`.
  static std::string ResolveSourcePath(const std::string& dataDir);

  // Values read from the file at `sourcePath` at every fetch that reaches the source.
  explicit RemoteConfigLocal(std::string sourcePath);
  // Values given here (the "server side"), in this order.
  explicit RemoteConfigLocal(Values values);
  ~RemoteConfigLocal() override;
  RemoteConfigLocal(const RemoteConfigLocal&) = delete;
  RemoteConfigLocal& operator=(const RemoteConfigLocal&) = delete;

  // Changes the source for later fetches.
  void SetSourceValues(Values values);
  void SetSourceFile(std::string path);

  // Scripts, used in order, one per request; when none is queued the default applies.
  void ScriptDependencyCheck(RemoteDependencyScript script) { _dependencyScripts.push_back(script); }
  void ScriptFetch(RemoteFetchScript script) { _fetchScripts.push_back(script); }
  void SetActivationDelay(RemoteConfigDelay delay) { _activationDelay = delay; }

  // RemoteConfig.
  void CheckDependencies(std::function<void(RemoteDependencyResult)> done) override;
  void SetLogLevel(RemoteConfigLogLevel level) override { _logLevel = level; }
  void TouchDefaultInstance() override { ++_defaultInstanceTouches; }
  void FetchAsync(double cacheAgeSeconds, std::function<void(RemoteFetchTaskResult)> done) override;
  const RemoteConfigInfo& Info() const override { return _info; }
  void ActivateAsync(std::function<void(bool activated)> done) override;
  std::vector<std::string> Keys() const override;
  bool HasKey(const std::string& key) const override;
  std::string GetValue(const std::string& key) const override;

  // What the game asked for (tests).
  int DependencyChecks() const { return _dependencyChecks; }
  int Fetches() const { return _fetches; }
  int SourceReads() const { return _sourceReads; }
  int Activations() const { return _activations; }
  double LastCacheAge() const { return _lastCacheAge; }
  RemoteConfigLogLevel LogLevel() const { return _logLevel; }
  int DefaultInstanceTouches() const { return _defaultInstanceTouches; }
  const std::string& SourcePath() const { return _sourcePath; }

 private:
  // Runs `work` on the main thread after `delay`, unless this object is gone by then.
  void Deliver(const RemoteConfigDelay& delay, std::function<void()> work);
  // Reads the source; false (logged) when it cannot be used.
  bool ReadSource(Values& out);
  void CompleteFetch(const RemoteFetchScript& script, bool fromCache);

  std::string _sourcePath;
  std::optional<Values> _sourceValues;
  std::optional<Values> _fetched;  // fetched and not yet activated
  Values _active;
  std::unordered_map<std::string, std::size_t> _activeIndex;  // key -> its first place in _active
  RemoteConfigInfo _info;
  std::deque<RemoteDependencyScript> _dependencyScripts;
  std::deque<RemoteFetchScript> _fetchScripts;
  RemoteConfigDelay _activationDelay;
  RemoteConfigLogLevel _logLevel = RemoteConfigLogLevel::Info;
  int _dependencyChecks = 0;
  int _fetches = 0;
  int _sourceReads = 0;
  int _activations = 0;
  int _defaultInstanceTouches = 0;
  double _lastCacheAge = -1;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
