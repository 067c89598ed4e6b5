#pragma once
// Polling of the current engine's input (the InputState of its EventSystem), for game
// code that reads keys or the primary pointer per frame. Everything reads false / zero
// when the engine has no event system.

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class InputState;

struct Input {
  static InputState* state();
  static bool GetKey(const std::string& name);
  static bool GetKeyDown(const std::string& name);
  static bool GetKeyUp(const std::string& name);
  // The primary pointer (see InputState.h): went down this frame, held, went up this
  // frame, and where it is.
  static bool GetPointerDown();
  static bool GetPointer();
  static bool GetPointerUp();
  static Vector2 pointerPosition();
};

}  // namespace engine
