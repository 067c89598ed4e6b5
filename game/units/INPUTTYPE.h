#pragma once
// Where the hero's input comes from. The game always runs the touch form: keys of the
// desktop game press the same on-screen buttons a finger does.

namespace game {

enum class INPUTTYPE : int { KEYBOARD = 0, TOUCHSCREEN = 1 };

}  // namespace game
