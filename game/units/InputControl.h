#pragma once
// One keyboard binding of the keyboard input strategy: while `key` (an engine key name)
// is down, the action `Action` is pressed.

#include <string>

namespace game {

struct InputControl {
  std::string Action;
  std::string key;
};

}  // namespace game
