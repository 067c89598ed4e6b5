#pragma once
// A sound chosen in content by its key in the sounds database ("" for none).

#include <string>

namespace game {

struct SoundSelector {
  std::string Key;
};

}  // namespace game
