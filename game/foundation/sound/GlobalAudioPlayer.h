#pragma once
// Plays sound effects from anywhere through the run's SoundsManager. Without a manager each
// call logs one error and does nothing.

#include <string>

#include "engine/math/Vector3.h"
#include "game/foundation/sound/SoundSelector.h"

namespace game {

struct GlobalAudioPlayer {
  static void PlaySFX(const std::string& key);
  static void PlaySFX(const SoundSelector& selector) { PlaySFX(selector.Key); }
  static void PlaySFXAtPosition(const std::string& key, const engine::Vector3& position);
  static void PlaySFXAtPosition(const SoundSelector& selector, const engine::Vector3& position) {
    PlaySFXAtPosition(selector.Key, position);
  }
};

}  // namespace game
