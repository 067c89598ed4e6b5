#pragma once
// Small helpers for saved-data tests: a temporary directory, a captured log, and scoped
// environment variables (TZ included).

#include <ftw.h>
#include <sys/wait.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Log.h"

namespace prefs_test {

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/sidebrawl-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    _path = made ? made : "";
  }
  ~TempDir() {
    if (!_path.empty()) {
      nftw(
          _path.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); }, 16,
          FTW_DEPTH | FTW_PHYS);
    }
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return _path; }
  std::string File(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

// The id of a process that has ended (so no running process has it, barring reuse).
inline pid_t EndedProcessId() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid;
}

// Sends Debug lines to a recorder while it lives.
class LogCapture {
 public:
  LogCapture() : _recorder(std::make_shared<engine::RecorderSink>()) {
    _log.AddSink(_recorder);
    engine::Debug::SetCurrentLog(&_log);
  }
  ~LogCapture() { engine::Debug::SetCurrentLog(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  engine::RecorderSink& recorder() { return *_recorder; }
  int Warnings(std::string_view part = {}) const { return _recorder->Count(engine::LogType::Warning, part); }
  int Errors(std::string_view part = {}) const { return _recorder->Count(engine::LogType::Error, part); }
  // Every line's text, for checks that something never appears.
  std::string AllText() const {
    std::string all;
    for (const auto& m : _recorder->messages) all += m.text + "\n";
    return all;
  }

 private:
  engine::Log _log;
  std::shared_ptr<engine::RecorderSink> _recorder;
};

// Sets (or with nullopt, unsets) an environment variable and restores it at the end. For TZ
// it also calls tzset both times.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value) : _name(std::move(name)) {
    if (const char* old = getenv(_name.c_str())) _old = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(_old); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(_name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(_name.c_str());
    }
    if (_name == "TZ") tzset();
  }
  std::string _name;
  std::optional<std::string> _old;
};

}  // namespace prefs_test
