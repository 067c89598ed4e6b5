#pragma once
// Development log calls, silenced in this build: Log, LogError, LogEvent and LogData do
// nothing. DebugErrorEmpty reports a settings field left empty, as an error naming the
// component's class, the field and the object:
//   "PoolsManager: the field \"pools\" is not set on \"Managers\""
// The class name is the component's dynamic type without namespaces, or `className` when
// given.

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

struct DevLogs {
  static void Log(const std::string&) {}
  static void Log(const std::string&, const engine::Color&) {}
  static void LogError(const std::string&) {}
  static void LogError(const std::string&, const engine::Color&) {}
  static void LogEvent(const std::string&) {}
  static void LogEvent(const std::string&, const engine::Color&) {}
  static void LogData(const std::string&) {}
  static void LogData(const std::string&, const engine::Color&) {}

  static void DebugErrorEmpty(const engine::Component* component, const std::string& name);
  static void DebugErrorEmpty(const engine::Component* component, const std::string& name,
                              const std::string& className);
};

}  // namespace game
