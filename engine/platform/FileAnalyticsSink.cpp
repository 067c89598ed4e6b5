/*
 * Writes analytics calls as lines of JSON and moves the file aside when it has grown to its limit.
 * Each public call starts an object with Line, adds its own members and passes it to Write, which
 * alone advances the sequence number. The constructor settles the paths and opens the stream;
 * calls made while the stream is closed are only counted as dropped.
 */
#include "engine/platform/FileAnalyticsSink.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/json/RedactSecrets.h"
#include "engine/prefs/DataDirectory.h"

namespace engine {

namespace {
Json ValueJson(const AnalyticsValue& value) {
  struct Visitor {
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(int v) const { return v; }
    Json operator()(std::int64_t v) const { return v; }
    Json operator()(bool v) const { return v; }
    Json operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}
}  // namespace

FileAnalyticsSink::FileAnalyticsSink(const std::string& dataDir, std::uintmax_t maxBytes) : _maxBytes(maxBytes) {
  std::string error;
  if (dataDir.empty()) {
    error = "no data directory";
  } else if (!EnsureDirectory(dataDir, &error)) {
    // error says why
  } else {
    _path = JoinPath(dataDir, FileName);
    _previousPath = JoinPath(dataDir, PreviousFileName);
    std::error_code ec;
    auto size = std::filesystem::file_size(_path, ec);
    // Done before Open, so a file left full by an earlier run gets no further line. A missing file
    // sets ec and is skipped.
    if (!ec && size >= _maxBytes) Rotate();
    if (!Open()) error = "the file cannot be opened for writing";
  }
  if (!_out.is_open()) {
    _failed = true;
    // The path is still empty when the directory step failed, so the message names the directory
    // instead.
    Debug::LogError("Analytics: events are not written to " + (_path.empty() ? dataDir : _path) + ": " + error);
  }
}

bool FileAnalyticsSink::Open() {
  // Append mode keeps earlier lines, and binary mode keeps a line break at one byte on Windows, so
  // _bytes matches the real size.
  _out.open(_path, std::ios::out | std::ios::app | std::ios::binary);
  std::error_code ec;
  auto size = std::filesystem::file_size(_path, ec);
  _bytes = ec ? 0 : size;
  return _out.is_open();
}

void FileAnalyticsSink::Rotate() {
  // Windows does not normally let an open file be renamed, so the stream closes first. If the move
  // fails, Open appends to the old file and the next line written tries again.
  if (_out.is_open()) _out.close();
  std::error_code ec;
  std::filesystem::rename(_path, _previousPath, ec);
  if (ec) Debug::LogWarning("Analytics: " + _path + " could not be moved to " + _previousPath + ": " + ec.message());
}

Json FileAnalyticsSink::ParamsJson(const AnalyticsParams& params) {
  Json out = Json::object();
  for (const auto& [name, value] : params) out[name] = ValueJson(value);
  return out;
}

Json FileAnalyticsSink::ParamsJson(const AnalyticsTextParams& params) {
  Json out = Json::object();
  // Names may repeat in this list; the last value wins.
  for (const auto& [name, value] : params) out[name] = value;
  return out;
}

Json FileAnalyticsSink::Line(const char* channel) {
  Json line = Json::object();
  // Only Write advances _seq, so a dropped line leaves no hole in the numbering.
  line["seq"] = _seq + 1;
  // Milliseconds are enough, and keep the text short and stable.
  line["time"] = std::round(Time::realtimeAsDouble() * 1000.0) / 1000.0;
  line["ch"] = channel;
  return line;
}

void FileAnalyticsSink::Write(const Json& line) {
  if (!_out.is_open()) {
    ++_dropped;
    return;
  }
  // Text that is not valid UTF-8 is written with replacement characters, never refused.
  const std::string text = RedactSecrets(line).dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
  _out << text;
  _out.flush();
  // Checked after the flush, since buffered text may fail only then. Clearing the error state lets
  // the next call try again, while _failed keeps the message from repeating.
  if (!_out) {
    ++_dropped;
    if (!_failed) Debug::LogError("Analytics: writing " + _path + " failed; later events may be lost");
    _failed = true;
    _out.clear();
    return;
  }
  ++_seq;
  _bytes += text.size();
  // Lines are never split: with a limit of 100, a 15-byte line after 90 bytes is written whole,
  // then the file moves aside at 105.
  if (_bytes >= _maxBytes) {
    Rotate();
    if (!Open()) {
      _failed = true;
      Debug::LogError("Analytics: " + _path + " cannot be opened again after moving it aside; later events are lost");
    }
  }
}

void FileAnalyticsSink::SendEvent(const std::string& name, const AnalyticsParams& params) {
  Json line = Line("main");
  line["event"] = name;
  line["params"] = ParamsJson(params);
  Write(line);
}

void FileAnalyticsSink::ReportError(const std::string& group, const std::string& message, const std::string& exception) {
  Json line = Line("error");
  line["group"] = group;
  line["message"] = message;
  line["exception"] = exception;
  Write(line);
}

void FileAnalyticsSink::ReportCondition(const std::string& group, const std::string& condition,
                                        const std::string& stackTrace) {
  // Shares its channel with ReportError; the member names tell the two forms apart.
  Json line = Line("error");
  line["group"] = group;
  line["condition"] = condition;
  line["stack"] = stackTrace;
  Write(line);
}

void FileAnalyticsSink::TrackAttribution(const std::string& name, const AnalyticsTextParams& params) {
  Json line = Line("attribution");
  line["event"] = name;
  line["params"] = ParamsJson(params);
  Write(line);
}

void FileAnalyticsSink::SendRemoteEvent(const std::string& name, const AnalyticsTextParams* params) {
  Json line = Line("remote");
  line["event"] = name;
  if (params) line["params"] = ParamsJson(*params);
  Write(line);
}

}  // namespace engine
