#pragma once
// The desktop's analytics SDKs: every event is one JSON object on its own line of
// `analytics.jsonl` in a data directory, appended and flushed as it is sent, so the file is
// complete up to the last event even if the game stops.
//
// Lines (members in this order; "params" keeps the event's order and value types; a
// missing value is null):
//   {"seq":1,"time":0.25,"ch":"main","event":"StartFunnel","params":{"Action":"1_1_Play",...}}
//   {"seq":2,"time":0.25,"ch":"error","group":"G","message":"M","exception":"E"}
//   {"seq":3,"time":0.25,"ch":"error","group":"G","condition":"C","stack":""}
//   {"seq":4,"time":0.25,"ch":"attribution","event":"LoyalPass","params":{"Level":"5"}}
//   {"seq":5,"time":0.25,"ch":"remote","event":"E","params":{"a":"1"}}   ("params" absent
//                                                                          when sent by name)
// `seq` counts the lines this sink wrote; `time` is the current engine's real seconds since
// start-up (0 without an engine). Every line passes through RedactSecrets, so a parameter
// whose name says token, key, password or secret is written as "***".
//
// The file is kept to a size: once it holds `maxBytes` or more (at start, or after a line),
// it becomes `analytics.jsonl.1` (replacing the one before) and a new file is begun, so at
// most one previous file is kept.
//
// A directory or file that cannot be opened logs one error; the events are then dropped
// (counted in Dropped()) and the game goes on. Main thread only.

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/json/Json.h"
#include "engine/platform/AnalyticsSink.h"

namespace engine {

class FileAnalyticsSink : public IAnalyticsSink {
 public:
  static constexpr const char* FileName = "analytics.jsonl";
  static constexpr const char* PreviousFileName = "analytics.jsonl.1";
  static constexpr std::uintmax_t DefaultMaxBytes = 4 * 1024 * 1024;

  // Appends to `dataDir`/analytics.jsonl, creating the directory when missing.
  explicit FileAnalyticsSink(const std::string& dataDir, std::uintmax_t maxBytes = DefaultMaxBytes);

  void SendEvent(const std::string& name, const AnalyticsParams& params) override;
  void ReportError(const std::string& group, const std::string& message, const std::string& exception) override;
  void ReportCondition(const std::string& group, const std::string& condition, const std::string& stackTrace) override;
  void TrackAttribution(const std::string& name, const AnalyticsTextParams& params) override;
  void SendRemoteEvent(const std::string& name, const AnalyticsTextParams* params) override;

  const std::string& FilePath() const { return _path; }
  bool IsOpen() const { return _out.is_open(); }
  std::uint64_t Written() const { return _seq; }
  std::uint64_t Dropped() const { return _dropped; }

  // The JSON object of a parameter list, as written in "params".
  static Json ParamsJson(const AnalyticsParams& params);
  static Json ParamsJson(const AnalyticsTextParams& params);

 private:
  Json Line(const char* channel);
  void Write(const Json& line);
  // Moves a full file aside and opens a new one; false (logged) when that fails.
  bool Open();
  void Rotate();

  std::string _path;
  std::string _previousPath;
  std::uintmax_t _maxBytes;
  std::uintmax_t _bytes = 0;  // in the current file
  std::ofstream _out;
  std::uint64_t _seq = 0;
  std::uint64_t _dropped = 0;
  bool _failed = false;
};

}  // namespace engine
