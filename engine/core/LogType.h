#pragma once
// The kinds of log line, on their own so that code which only writes lines (through
// Debug) does not need the log, its sinks and its event.

namespace engine {

enum class LogType { Info = 0, Warning = 1, Error = 2 };
// "info", "warning", "error".
const char* LogTypeName(LogType t);

}  // namespace engine
