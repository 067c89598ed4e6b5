/*
 * Passes each log line to the sinks that want it, then raises it on MessageReceived, all under one
 * recursive lock so that lines from several threads do not mix and a sink may itself log. Changing
 * the sinks swaps in a new list instead of editing the current one, so a line being written keeps
 * the list it started with. A running count of trace-taking sinks makes WantsTraces cheap.
 */
#include "engine/core/Log.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/BuildInfo.h"

namespace engine {

const char* LogTypeName(LogType t) {
  switch (t) {
    case LogType::Info: return "info";
    case LogType::Warning: return "warning";
    case LogType::Error: return "error";
  }
  return "info";
}

void StdStreamSink::Write(const LogMessage& m) {
  if (m.type == LogType::Info) {
    std::fputs(m.text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  } else {
    // Pending standard output goes first, so both streams appear in order on a shared terminal.
    std::fflush(stdout);
    fmt::print(stderr, "[{}] {}\n", LogTypeName(m.type), m.text);
    std::fflush(stderr);
  }
}

FileSink::FileSink(const std::string& path) {
  _file = std::fopen(path.c_str(), "a");
  if (_file) fmt::print(_file, "[info] sidebrawl build {}\n", BuildId());
}

FileSink::~FileSink() {
  if (_file) std::fclose(_file);
}

void FileSink::Write(const LogMessage& m) {
  if (!_file) return;
  fmt::print(_file, "[{}] {}\n", LogTypeName(m.type), m.text);
  std::fflush(_file);
}

// The default empty part is found in every text, so it counts all messages of the type.
int RecorderSink::Count(LogType type, std::string_view part) const {
  int n = 0;
  for (auto& m : messages)
    if (m.type == type && m.text.find(part) != std::string::npos) ++n;
  return n;
}

bool RecorderSink::Contains(std::string_view part) const {
  for (auto& m : messages)
    if (m.text.find(part) != std::string::npos) return true;
  return false;
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
  std::lock_guard lock(_mutex);
  if (!sink) return;
  // Wants is asked here and again in RemoveSink, so a sink's answer for traces must stay the same
  // while attached, or the count drifts.
  if (sink->Wants(LogType::Info, true)) ++_traceSinks;
  auto sinks = std::make_shared<Sinks>(*_sinks);
  sinks->push_back(std::move(sink));
  _sinks = std::move(sinks);
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
  std::lock_guard lock(_mutex);
  // A sink attached twice is erased twice, so the trace count must drop by 2, not 1.
  const auto found = static_cast<std::size_t>(std::count(_sinks->begin(), _sinks->end(), sink));
  if (found == 0) return;
  auto sinks = std::make_shared<Sinks>(*_sinks);
  std::erase(*sinks, sink);
  _sinks = std::move(sinks);
  if (sink->Wants(LogType::Info, true)) _traceSinks -= static_cast<int>(found);
}

void Log::ClearSinks() {
  std::lock_guard lock(_mutex);
  _sinks = std::make_shared<const Sinks>();
  _traceSinks = 0;
}

bool Log::WantsTraces() const {
  std::lock_guard lock(_mutex);
  return _traceSinks > 0 || !MessageReceived.Empty();
}

void Log::Write(LogType type, std::string text) { Write(LogMessage{type, std::move(text), {}, false}); }

void Log::Trace(std::string text) { Write(LogMessage{LogType::Info, std::move(text), {}, true}); }

void Log::Write(LogMessage m) {
  std::lock_guard lock(_mutex);
  const std::shared_ptr<const Sinks> sinks = _sinks;  // kept alive if a sink detaches itself
  for (const auto& s : *sinks)
    if (s->Wants(m.type, m.trace)) s->Write(m);
  MessageReceived.Raise(m.text, m.stackTrace, m.type);
}

}  // namespace engine
