#pragma once
// An analytics sink that keeps every call in memory, in order, for tests and headless runs.
//
//   RecordingAnalyticsSink sink;
//   ... game code sends ...
//   EXPECT_EQ(sink.EventNames(), (std::vector<std::string>{"StartFunnel", "FPSTrack"}));
//   EXPECT_EQ(sink.Last("StartFunnel")->params.Names(), ...);

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsSink.h"

namespace engine {

class RecordingAnalyticsSink : public IAnalyticsSink {
 public:
  enum class Channel { Main, Error, Attribution, Remote };

  struct Record {
    Channel channel = Channel::Main;
    std::string name;             // event name; the group for errors
    AnalyticsParams params;       // main channel
    AnalyticsTextParams text;     // attribution and remote channels
    bool hasText = false;         // remote: false when sent by name alone
    std::string message;          // error: the message or the condition
    std::string detail;           // error: the exception, or the stack trace
    bool condition = false;       // error: the (group, condition, stack) form
  };

  void SendEvent(const std::string& name, const AnalyticsParams& params) override;
  void ReportError(const std::string& group, const std::string& message, const std::string& exception) override;
  void ReportCondition(const std::string& group, const std::string& condition, const std::string& stackTrace) override;
  void TrackAttribution(const std::string& name, const AnalyticsTextParams& params) override;
  void SendRemoteEvent(const std::string& name, const AnalyticsTextParams* params) override;

  const std::vector<Record>& Records() const { return _records; }
  // The records of one channel, in order.
  std::vector<Record> Of(Channel channel) const;
  // Names of the main channel's events, in order.
  std::vector<std::string> EventNames() const;
  // The last main-channel event of that name.
  std::optional<Record> Last(const std::string& name) const;
  // Main-channel events of that name, in order.
  std::vector<Record> Events(const std::string& name) const;
  std::size_t Count(const std::string& name) const { return Events(name).size(); }
  void Clear() { _records.clear(); }

 private:
  std::vector<Record> _records;
};

}  // namespace engine
