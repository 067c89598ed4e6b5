#pragma once
// The engine log: info, warning and error lines, each with an optional context name,
// written to every attached sink in order and raised on MessageReceived (text, stack
// trace, type), which the in-game tester console listens to.
// Sinks: standard error, a file, and a recorder that tests read back.
// The first line every file sink writes names the build id.
//
// Traces: info lines of per-hit and per-plan detail (the damage chains' logs, a plan's
// count of enemies), wanted by a developer reading everything, not by a player. A sink
// says which lines it takes (Wants); a line goes only to the sinks that take it, and the
// text of a trace is worth making only when some sink or listener takes traces
// (Log::WantsTraces, Debug::Listened). The recorder and the file sink take every line;
// the standard stream sink every line but traces. MessageReceived listeners get every line.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/LogType.h"

namespace engine {

struct LogMessage {
  LogType type = LogType::Info;
  std::string text;
  std::string stackTrace;  // empty: we keep no stack traces
  bool trace = false;      // an info line of per-hit or per-plan detail
};

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(const LogMessage& message) = 0;
  // Whether this sink takes lines of this type (traces: `trace`); every line by default.
  virtual bool Wants(LogType type, bool trace) const {
    (void)type;
    (void)trace;
    return true;
  }
};

// "[warning] text" lines on standard error (info goes to standard output so the game
// flow log and the other lines read in order when a player runs the game). No traces.
class StdStreamSink : public ILogSink {
 public:
  void Write(const LogMessage& message) override;
  bool Wants(LogType, bool trace) const override { return !trace; }
};

// Appends lines to a file, opening with the build id.
class FileSink : public ILogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool IsOpen() const { return _file != nullptr; }
  void Write(const LogMessage& message) override;

 private:
  std::FILE* _file = nullptr;
};

// Keeps every message in memory for tests.
class RecorderSink : public ILogSink {
 public:
  void Write(const LogMessage& message) override { messages.push_back(message); }
  // Number of messages of this type whose text contains `part`.
  int Count(LogType type, std::string_view part = {}) const;
  bool Contains(std::string_view part) const;
  bool Contains(LogType type, std::string_view part) const { return Count(type, part) > 0; }
  void Clear() { messages.clear(); }
  std::vector<LogMessage> messages;
};

class Log {
 public:
  void AddSink(std::shared_ptr<ILogSink> sink);
  void RemoveSink(const std::shared_ptr<ILogSink>& sink);
  void ClearSinks();
  bool HasSinks() const { return !_sinks->empty() || !MessageReceived.Empty(); }
  // Whether a trace line would reach a sink or a listener.
  bool WantsTraces() const;

  void Write(LogType type, std::string text);
  // An info line of per-hit or per-plan detail (see above).
  void Trace(std::string text);
  void Info(std::string text) { Write(LogType::Info, std::move(text)); }
  void Warning(std::string text) { Write(LogType::Warning, std::move(text)); }
  void Error(std::string text) { Write(LogType::Error, std::move(text)); }

  // text, stack trace, type
  Event<const std::string&, const std::string&, LogType> MessageReceived;

 private:
  void Write(LogMessage message);

  using Sinks = std::vector<std::shared_ptr<ILogSink>>;
  // Copy-on-write: a line is written to the list as it was when the line began (a sink may
  // attach or detach sinks, itself too, while writing), and writing a line copies nothing.
  std::shared_ptr<const Sinks> _sinks = std::make_shared<const Sinks>();
  int _traceSinks = 0;          // sinks that take traces
  mutable std::recursive_mutex _mutex;  // worker threads may log; sinks write in one order
};

}  // namespace engine
