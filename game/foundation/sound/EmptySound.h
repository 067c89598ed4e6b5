#pragma once
// Stands for a sound key no player has: every operation does nothing, so such a key is silent.

#include <string>

#include "game/foundation/sound/ISoundController.h"

namespace game {

class EmptySound : public ISoundController {
 public:
  explicit EmptySound(std::string key = {}) : _key(std::move(key)) {}
  const std::string& SoundKey() const override { return _key; }
  void InitializeSettings(const SoundSettings&) override {}
  void Play() override {}
  void Stop() override {}
  void Mute() override {}
  void UnMute() override {}
  void SetPosition(const engine::Vector3&) override {}

 private:
  std::string _key;
};

}  // namespace game
