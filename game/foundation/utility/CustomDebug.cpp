/*
 * Both Log overloads read the shared instance's flag on each call, so a SetActive change applies
 * from the next message on.
 */
#include "game/foundation/utility/CustomDebug.h"

#include "engine/core/Debug.h"

namespace game {

CustomDebug& CustomDebug::Instance() {
  static CustomDebug instance;
  return instance;
}

void CustomDebug::Log(const std::string& message) {
  if (Instance()._isActive) engine::Debug::Log(message);
}

void CustomDebug::Log(const std::string& message, const engine::Object* context) {
  if (Instance()._isActive) engine::Debug::Log(message, context);
}

}  // namespace game
