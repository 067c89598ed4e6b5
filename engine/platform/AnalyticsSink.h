#pragma once
// Where the game's analytics go: the four channels of the phone's analytics SDKs.
//
//   main         SendEvent(name, params): the main analytics SDK; values keep their types.
//   error        ReportError(group, message, exception) and ReportCondition(group, condition,
//                stackTrace): the main SDK's error reporting, in its two forms.
//   attribution  TrackAttribution(name, textParams): the attribution SDK (text values only).
//   remote       SendRemoteEvent(name, textParams or none): the analytics of the
//                remote-configuration platform (text values only; none = the name alone).
//
// Nothing comes back from any call: a sink never reports a failure to the caller.
// Main thread only. Implementations: FileAnalyticsSink (analytics.jsonl) and
// RecordingAnalyticsSink (in memory, for tests).

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AnalyticsParams.h"

namespace engine {

using AnalyticsTextParams = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;

  virtual void SendEvent(const std::string& name, const AnalyticsParams& params) = 0;
  virtual void ReportError(const std::string& group, const std::string& message, const std::string& exception) = 0;
  virtual void ReportCondition(const std::string& group, const std::string& condition,
                               const std::string& stackTrace) = 0;
  virtual void TrackAttribution(const std::string& name, const AnalyticsTextParams& params) = 0;
  // `params` null: the event goes by its name alone.
  virtual void SendRemoteEvent(const std::string& name, const AnalyticsTextParams* params) = 0;
};

}  // namespace engine
