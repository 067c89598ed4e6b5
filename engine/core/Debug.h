#pragma once
// Static facade over the current engine's log, so game code reads `Debug::LogWarning(...)`.
// With no engine current (a bare unit test of a leaf module), lines go to a fallback log
// that writes to the standard streams.

#include <string>

#include "engine/core/LogType.h"

namespace engine {

class Log;
class Object;

struct Debug {
  static void Log(const std::string& text);
  static void Log(const std::string& text, const Object* context);
  static void LogWarning(const std::string& text);
  static void LogWarning(const std::string& text, const Object* context);
  static void LogError(const std::string& text);
  static void LogError(const std::string& text, const Object* context);
  static void Write(LogType type, const std::string& text);
  // An info line of per-hit or per-plan detail (see engine/core/Log.h).
  static void Trace(const std::string& text);
  // True when a trace would reach a sink or a listener: its text is worth making only then.
  static bool Listened();

  // The log lines go to: the current engine's log, or the fallback.
  static engine::Log& CurrentLog();
  // Set by Engine when it becomes current / stops being current.
  static void SetCurrentLog(engine::Log* log);
};

}  // namespace engine
