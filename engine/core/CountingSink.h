#pragma once
// A log sink that counts the warnings and errors and keeps nothing else, so a long run can
// report how many it logged without holding them. It takes no info line (so no trace is
// made for it).

#include "engine/core/Log.h"

namespace engine {

class CountingSink : public ILogSink {
 public:
  void Write(const LogMessage& message) override { ++_counts[static_cast<int>(message.type)]; }
  bool Wants(LogType type, bool) const override { return type != LogType::Info; }
  // Warnings or errors logged (0 for info).
  long long Count(LogType type) const { return _counts[static_cast<int>(type)]; }

 private:
  long long _counts[3] = {0, 0, 0};
};

}  // namespace engine
