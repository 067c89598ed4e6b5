#pragma once
// The phase of a button as an input carries it and a skill waits for it.

namespace game {

enum class BUTTONSTATE : int { PRESS = 0, RELEASE = 1, HOLD = 2, None = 4 };

inline const char* ButtonStateName(BUTTONSTATE state) {
  switch (state) {
    case BUTTONSTATE::PRESS: return "PRESS";
    case BUTTONSTATE::RELEASE: return "RELEASE";
    case BUTTONSTATE::HOLD: return "HOLD";
    case BUTTONSTATE::None: return "None";
  }
  return "Unknown";
}

}  // namespace game
