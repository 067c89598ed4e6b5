/*
 * Moves values through three stages: the source, the fetched set and the active set that the
 * getters read. A request takes its scripted or default outcome at once, then hands the remaining
 * work to Deliver, which posts it to the current engine until the delay has passed. Fetch work
 * updates the status and fetched values before the caller's callback runs, and activation then
 * swaps those values in. The shared _alive flag ties pending work to this object's lifetime.
 */
#include "engine/platform/RemoteConfigLocal.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/FileAccess.h"
#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/prefs/DataDirectory.h"

namespace engine {

namespace {

// Posts `work` to `engine` and, until the delay has passed, posts it on again each frame.
void PostStep(Engine* engine, std::weak_ptr<bool> alive, int framesLeft, double untilUnscaled, bool bySeconds,
              std::function<void()> work) {
  engine->Post([engine, alive, framesLeft, untilUnscaled, bySeconds, work = std::move(work)]() mutable {
    // The object holds the only strong reference to this flag, so it expires with the object. The
    // test must come before work(), which may use the destroyed object's this pointer.
    if (alive.expired()) return;
    // Frames count down to 1, so framesLeft 3 runs the work on the third posted step. The 1e-9
    // slack keeps floating-point rounding from costing an extra frame.
    bool ready = bySeconds ? engine->TimeData().unscaledTime + 1e-9 >= untilUnscaled : framesLeft <= 1;
    if (!ready) {
      PostStep(engine, std::move(alive), framesLeft - 1, untilUnscaled, bySeconds, std::move(work));
      return;
    }
    work();
  });
}

}  // namespace

std::string RemoteConfigLocal::ResolveSourcePath(const std::string& dataDir) {
  // A variable that is set but empty counts as unset. An empty result means no source, which
  // ReadSource treats as a successful read of no values.
  if (const char* path = std::getenv(PathVariable); path && *path) return path;
  if (dataDir.empty()) return {};
  return JoinPath(dataDir, FileName);
}

RemoteConfigLocal::RemoteConfigLocal(std::string sourcePath) : _sourcePath(std::move(sourcePath)) {}
RemoteConfigLocal::RemoteConfigLocal(Values values) : _sourceValues(std::move(values)) {}
RemoteConfigLocal::~RemoteConfigLocal() = default;

void RemoteConfigLocal::SetSourceValues(Values values) {
  _sourceValues = std::move(values);
  _sourcePath.clear();
}

void RemoteConfigLocal::SetSourceFile(std::string path) {
  // ReadSource prefers given values to the path, so they must be dropped for the file to be used.
  _sourceValues.reset();
  _sourcePath = std::move(path);
}

// With no engine or a delay of Never, the work is dropped and the caller's callback is not called.
// Callers count the request beforehand, so the counters include those too.
void RemoteConfigLocal::Deliver(const RemoteConfigDelay& delay, std::function<void()> work) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError("Remote config: no engine is running, so this request never completes");
    return;
  }
  if (delay.kind == RemoteConfigDelay::Kind::Never) return;
  bool bySeconds = delay.kind == RemoteConfigDelay::Kind::Seconds;
  // The deadline is fixed at the request: at unscaled time 10 with a delay of 2 seconds, the work
  // waits for 12.
  double until = engine->TimeData().unscaledTime + (bySeconds ? delay.seconds : 0.0);
  PostStep(engine, _alive, delay.frames, until, bySeconds, std::move(work));
}

void RemoteConfigLocal::CheckDependencies(std::function<void(RemoteDependencyResult)> done) {
  ++_dependencyChecks;
  RemoteDependencyScript script;
  if (!_dependencyScripts.empty()) {
    // Taken at the request, not at completion, so overlapping checks use the scripts in the order
    // they were made.
    script = _dependencyScripts.front();
    _dependencyScripts.pop_front();
  }
  Deliver(script.delay, [result = script.result, done = std::move(done)] {
    if (done) done(result);
  });
}

void RemoteConfigLocal::FetchAsync(double cacheAgeSeconds, std::function<void(RemoteFetchTaskResult)> done) {
  ++_fetches;
  _lastCacheAge = cacheAgeSeconds;
  RemoteFetchScript script;
  bool fromCache = false;
  // A scripted fetch skips the cache test, so a scripted Success reads the source whatever the
  // cache age.
  if (!_fetchScripts.empty()) {
    script = _fetchScripts.front();
    _fetchScripts.pop_front();
  } else if (cacheAgeSeconds > 0 && _info.lastFetchStatus == RemoteLastFetchStatus::Success &&
             _info.fetchTime.Ticks() > 0) {
    auto age = DateTime::SecondsBetween(_info.fetchTime, IWallClock::Current().UtcNow());
    // With a cache age of 60, an age of 59 reuses the values and 60 reads anew. A negative age,
    // after the clock was set back, also reads anew.
    fromCache = age >= 0 && static_cast<double>(age) < cacheAgeSeconds;
  }
  Deliver(script.delay, [this, script, fromCache, done = std::move(done)] {
    // Comes before done, so that Info() already shows this fetch's outcome inside the callback.
    // The source is therefore read at completion, not at the request.
    CompleteFetch(script, fromCache);
    if (done) done(script.task);
  });
}

void RemoteConfigLocal::CompleteFetch(const RemoteFetchScript& script, bool fromCache) {
  // No status means the previous status, times and fetched values all stay as they were.
  if (!script.status) return;
  if (*script.status != RemoteLastFetchStatus::Success) {
    _info.lastFetchStatus = *script.status;
    // A scripted reason is kept only for Failure; Pending clears it to None.
    _info.lastFetchFailureReason =
        *script.status == RemoteLastFetchStatus::Failure ? script.reason : RemoteFetchFailureReason::None;
    if (_info.lastFetchFailureReason == RemoteFetchFailureReason::Throttled) {
      _info.throttledEndTime = script.throttledEndTime;
    }
    return;
  }
  // A cached fetch keeps the old fetchTime, so the age still counts from the real read, and it
  // leaves nothing new to activate.
  if (!fromCache) {
    Values values;
    if (!ReadSource(values)) {
      _info.lastFetchStatus = RemoteLastFetchStatus::Failure;
      _info.lastFetchFailureReason = RemoteFetchFailureReason::Error;
      return;
    }
    // Replaced only after a successful read, so a failed one keeps earlier values that still wait
    // for activation.
    _fetched = std::move(values);
    _info.fetchTime = IWallClock::Current().UtcNow();
  }
  _info.lastFetchStatus = RemoteLastFetchStatus::Success;
  _info.lastFetchFailureReason = RemoteFetchFailureReason::None;
}

bool RemoteConfigLocal::ReadSource(Values& out) {
  ++_sourceReads;
  out.clear();
  if (_sourceValues) {
    out = *_sourceValues;
    return true;
  }
  if (_sourcePath.empty()) return true;  // no source: no values
  FileReadResult file = ReadSmallFile(_sourcePath, MaxSourceBytes);
  if (file.status == FileReadStatus::Missing) {
    Debug::Log("Remote config: " + _sourcePath + " does not exist; no remote values");
    return true;
  }
  if (file.status == FileReadStatus::Refused) {
    Debug::LogError("Remote config: " + _sourcePath + " " + file.error + "; the fetch fails");
    return false;
  }
  std::string limit;
  // Runs on the raw text first, so a file beyond the limits does not reach the parser.
  if (!CheckJsonLimits(file.text, &limit)) {
    Debug::LogError("Remote config: " + _sourcePath + ": refused, " + limit + "; the fetch fails");
    return false;
  }
  Json json;
  try {
    json = Json::parse(file.text);
  } catch (const Json::parse_error& e) {
    // Not the parser's own message: it quotes the text, which may hold secrets.
    Debug::LogError("Remote config: " + _sourcePath + ": not valid JSON (at byte " + std::to_string(e.byte) +
                    "); the fetch fails");
    return false;
  } catch (const Json::exception&) {
    Debug::LogError("Remote config: " + _sourcePath + ": not valid JSON; the fetch fails");
    return false;
  }
  if (!json.is_object()) {
    Debug::LogError("Remote config: " + _sourcePath + ": $: expected an object of key to string value, found " +
                    JsonKindName(&json) + "; the fetch fails");
    return false;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    // Strings are stored without quotes and other kinds as JSON text: "a" gives a, 3 gives 3, and
    // null gives the four letters null.
    out.emplace_back(it.key(), it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
  }
  return true;
}

void RemoteConfigLocal::ActivateAsync(std::function<void(bool activated)> done) {
  ++_activations;
  Deliver(_activationDelay, [this, done = std::move(done)] {
    bool activated = false;
    if (_fetched) {
      _active = std::move(*_fetched);
      // A moved-from optional still holds a value; without the reset a second activation would
      // report new values again.
      _fetched.reset();
      _activeIndex.clear();
      _activeIndex.reserve(_active.size());
      // The index holds positions in _active, so both must change together. emplace keeps the
      // first entry: for keys a, b, a it maps a to 0, while Keys() still lists a twice.
      for (std::size_t i = 0; i < _active.size(); ++i) _activeIndex.emplace(_active[i].first, i);
      activated = true;
    }
    if (done) done(activated);
  });
}

std::vector<std::string> RemoteConfigLocal::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_active.size());
  for (const auto& [key, value] : _active) keys.push_back(key);
  return keys;
}

bool RemoteConfigLocal::HasKey(const std::string& key) const { return _activeIndex.count(key) != 0; }

std::string RemoteConfigLocal::GetValue(const std::string& key) const {
  auto it = _activeIndex.find(key);
  // A missing key and a key with an empty value look alike here; HasKey tells them apart.
  return it == _activeIndex.end() ? std::string() : _active[it->second].second;
}

}  // namespace engine
