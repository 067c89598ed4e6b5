#pragma once
// Internal faults reported straight to the main analytics SDK's error reporting, grouped by
// the reporting class's name:
//   AnalyticsErrorReport::Exception("BuildGameState", message, ex.what());
//   AnalyticsErrorReport::Condition("AbstractLevelStage", "blockWall is ");
// The condition form always carries an empty stack trace. Nothing comes back; before the
// analytics service is constructed the report only goes to the log, as a warning.

#include <string>

namespace game {

struct AnalyticsErrorReport {
  static void Exception(const std::string& group, const std::string& message, const std::string& exception);
  static void Condition(const std::string& group, const std::string& condition);
};

}  // namespace game
