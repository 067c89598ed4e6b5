#pragma once
// A switch in front of the engine log for chatty development lines. The one instance is
// made on first use and starts active; while inactive, Log writes nothing.

#include <string>

#include "engine/core/Object.h"

namespace game {

class CustomDebug {
 public:
  static CustomDebug& Instance();

  static void Log(const std::string& message);
  static void Log(const std::string& message, const engine::Object* context);

  bool IsActive() const { return _isActive; }
  void SetActive(bool value) { _isActive = value; }

 private:
  CustomDebug() = default;
  bool _isActive = true;
};

}  // namespace game
