#pragma once
// One sound effect of the sounds database: its key, how loud, how its pitch varies, and the
// clips one of which plays each time.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"

namespace game {

struct SoundSettings {
  std::string Key;
  // Never add an audio source for this sound: at most as many copies play at once as its
  // player has sources.
  bool BlockDuplicates = false;
  float Volume = 1.0f;
  engine::Vector2 PitchRange{1.0f, 1.0f};  // uniform in [x, y]
  std::vector<engine::AudioClipPtr> Clips;
};

}  // namespace game
