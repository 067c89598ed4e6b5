/*
 * Passes error reports to the SDK held by Analytics, skipping the event path and its default
 * parameters, and falls back to a log warning when there is no SDK.
 */
#include "game/services/AnalyticsErrorReport.h"

#include "engine/core/Debug.h"
#include "game/services/Analytics.h"

namespace game {

void AnalyticsErrorReport::Exception(const std::string& group, const std::string& message,
                                     const std::string& exception) {
  if (auto* sdk = Analytics::Sdk()) {
    sdk->ReportError(group, message, exception);
    return;
  }
  // The fallback logs the group and message only; the exception text is left out.
  engine::Debug::LogWarning("Analytics: error report of " + group + " not sent: " + message);
}

void AnalyticsErrorReport::Condition(const std::string& group, const std::string& condition) {
  if (auto* sdk = Analytics::Sdk()) {
    sdk->ReportCondition(group, condition, "");
    return;
  }
  engine::Debug::LogWarning("Analytics: error report of " + group + " not sent: " + condition);
}

}  // namespace game
