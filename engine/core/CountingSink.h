#pragma once
// A log sink that counts the lines of each type and keeps nothing else, so a long run can
// report how many warnings and errors it logged without holding them.

#include "engine/core/Log.h"

namespace engine {

class CountingSink : public ILogSink {
 public:
  void Write(const LogMessage& message) override { ++_counts[static_cast<int>(message.type)]; }
  long long Count(LogType type) const { return _counts[static_cast<int>(type)]; }

 private:
  long long _counts[3] = {0, 0, 0};
};

}  // namespace engine
