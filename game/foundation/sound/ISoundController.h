/*
 * Lets code that plays sounds treat a real player and a silent one alike, through one set of
 * calls.
 */
#pragma once
// A player of one sound effect.

#include <string>

#include "engine/math/Vector3.h"
#include "game/foundation/sound/SoundSettings.h"

namespace game {

class ISoundController {
 public:
  virtual ~ISoundController() = default;
  // A reference, so the implementation has to own the string.
  virtual const std::string& SoundKey() const = 0;
  virtual void InitializeSettings(const SoundSettings& settings) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void Mute() = 0;
  virtual void UnMute() = 0;
  virtual void SetPosition(const engine::Vector3& position) = 0;
};

}  // namespace game
