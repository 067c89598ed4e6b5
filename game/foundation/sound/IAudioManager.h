#pragma once
// A switchable group of sounds (the effects, the music).

namespace game {

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;
  virtual bool Enabled() const = 0;
  virtual void Enabled(bool value) = 0;
  virtual void Mute() = 0;
  virtual void UnMute() = 0;
};

}  // namespace game
