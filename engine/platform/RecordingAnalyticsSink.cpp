/*
 * Turns each analytics call into one record tagged with its channel and appends it to a single
 * list, so the order of calls is kept across channels too. The filtering queries scan that list
 * and return copies, which stay valid after Clear or further calls. Lookups by name consider the
 * main channel alone, so an error group or remote event with the same name does not match.
 */
#include "engine/platform/RecordingAnalyticsSink.h"

namespace engine {

void RecordingAnalyticsSink::SendEvent(const std::string& name, const AnalyticsParams& params) {
  Record r;
  r.channel = Channel::Main;
  r.name = name;
  r.params = params;
  _records.push_back(std::move(r));
}

void RecordingAnalyticsSink::ReportError(const std::string& group, const std::string& message,
                                         const std::string& exception) {
  Record r;
  r.channel = Channel::Error;
  r.name = group;
  r.message = message;
  r.detail = exception;
  _records.push_back(std::move(r));
}

void RecordingAnalyticsSink::ReportCondition(const std::string& group, const std::string& condition,
                                             const std::string& stackTrace) {
  Record r;
  r.channel = Channel::Error;
  r.name = group;
  r.message = condition;
  r.detail = stackTrace;
  // Conditions share the Error channel and the same fields with ReportError; this flag is what
  // tells the two forms apart.
  r.condition = true;
  _records.push_back(std::move(r));
}

void RecordingAnalyticsSink::TrackAttribution(const std::string& name, const AnalyticsTextParams& params) {
  Record r;
  r.channel = Channel::Attribution;
  r.name = name;
  r.text = params;
  // Set even when the parameter list is empty, because this call always passes one.
  r.hasText = true;
  _records.push_back(std::move(r));
}

void RecordingAnalyticsSink::SendRemoteEvent(const std::string& name, const AnalyticsTextParams* params) {
  Record r;
  r.channel = Channel::Remote;
  r.name = name;
  // A null pointer leaves hasText false, which keeps a send by name alone distinct from a send
  // with an empty list.
  if (params) {
    r.text = *params;
    r.hasText = true;
  }
  _records.push_back(std::move(r));
}

std::vector<RecordingAnalyticsSink::Record> RecordingAnalyticsSink::Of(Channel channel) const {
  std::vector<Record> out;
  for (const auto& r : _records)
    if (r.channel == channel) out.push_back(r);
  return out;
}

std::vector<std::string> RecordingAnalyticsSink::EventNames() const {
  std::vector<std::string> out;
  for (const auto& r : _records)
    if (r.channel == Channel::Main) out.push_back(r.name);
  return out;
}

std::optional<RecordingAnalyticsSink::Record> RecordingAnalyticsSink::Last(const std::string& name) const {
  // Walks backwards so that the newest match wins: with A, B, A recorded, Last("A") returns the
  // third record.
  for (auto it = _records.rbegin(); it != _records.rend(); ++it)
    if (it->channel == Channel::Main && it->name == name) return *it;
  return std::nullopt;
}

std::vector<RecordingAnalyticsSink::Record> RecordingAnalyticsSink::Events(const std::string& name) const {
  std::vector<Record> out;
  for (const auto& r : _records)
    if (r.channel == Channel::Main && r.name == name) out.push_back(r);
  return out;
}

}  // namespace engine
