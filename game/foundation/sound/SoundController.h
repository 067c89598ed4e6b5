#pragma once
// The player of one sound effect, on its own object with one or more audio sources.
//
// - On creation, with an empty `audioSources`, it takes all audio sources of its object.
// - Play(): nothing without clips. Otherwise a random clip plays on the first source that is
//   not playing; when all are busy, a new source is added to the object (unless
//   BlockDuplicates), else the sound is skipped. Each play draws the pitch uniformly from
//   PitchRange and sets the volume to Volume. Draws come from the game's seeded random source.
// - A source added while the player is muted starts muted, so a sound never plays while
//   "Sounds" is off.
// - Stop(): when any source plays, stops all of them. Mute()/UnMute() set every source's mute.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/foundation/sound/AbstractSoundController.h"
#include "game/foundation/sound/SoundSettings.h"

namespace game {

class SoundController : public AbstractSoundController {
 public:
  SoundController();

  std::vector<engine::Ref<engine::AudioSource>> audioSources;

  const std::string& SoundKey() const override { return _settings.Key; }
  void InitializeSettings(const SoundSettings& settings) override { _settings = settings; }
  void Play() override;
  void Stop() override;
  void Mute() override { SetMute(true); }
  void UnMute() override { SetMute(false); }

  void Awake() override;

 private:
  void SetMute(bool mute);
  engine::AudioSource* FreeSource();

  SoundSettings _settings;
  bool _muted = false;
};

}  // namespace game
