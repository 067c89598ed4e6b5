/*
 * Lets callers start effects by key and stop them together, on top of the inherited group switch
 * and mute.
 */
#pragma once
// Plays sound effects by key.

#include <string>

#include "engine/math/Vector3.h"
#include "game/foundation/sound/IAudioManager.h"

namespace game {

class ISoundsManager : public IAudioManager {
 public:
  virtual void Play(const std::string& key) = 0;
  virtual void Play(const std::string& key, const engine::Vector3& position) = 0;
  virtual void StopAll() = 0;
};

}  // namespace game
