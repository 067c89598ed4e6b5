#pragma once
// Plays the music themes by name.

#include <string>

#include "game/foundation/sound/IAudioManager.h"

namespace game {

class IMusicManager : public IAudioManager {
 public:
  virtual void Play(const std::string& theme) = 0;
  virtual void Stop() = 0;
  virtual void SetVolume(float targetVolume, float switchDuration) = 0;
  virtual void SetAudio(const std::string& theme, float switchDuration) = 0;
};

}  // namespace game
