#pragma once
// The run's music: themes played by name on a few audio sources, with volume fades.
//
// - On creation: the volume fades get their routine container, run by `fadeHost` (the ads
//   holder, handed in by whoever makes the manager, so fades go on while an ad disables the
//   manager), else by the manager itself (with a warning); the object
//   survives scene loads. Before its first frame all sources are muted or unmuted to match
//   the "Music" switch.
// - The current source is the first source not playing (else the first), chosen once.
// - Play(theme): the first item whose name matches ignoring ASCII letter case; its clip on
//   the current source, played. An unknown theme does nothing.
// - SetVolume(target, duration): a fade of the current source from its volume at the call,
//   replacing a running fade. SetAudio is not available (logs "set theme is not implemented").
// - "Music": a saved plain int 1/0, default on, read on every access. Enabled(v) saves it and
//   then mutes or unmutes every source.
// - A disabled manager is silent: disabling it mutes every source (the themes play on, so
//   the music goes on where it was); enabling it again mutes or unmutes them to match the
//   switch. The ads service disables it while an ad plays and enables it again afterwards
//   when the switch was on.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/foundation/sound/IMusicManager.h"
#include "game/foundation/routines/IRoutineContainer.h"
#include "game/foundation/sound/MusicItem.h"
#include "game/foundation/routines/RoutineContainer.h"
#include "game/foundation/utility/Singletone.h"

namespace game {

class MusicManager : public Singletone<MusicManager>, public IMusicManager {
 public:
  static constexpr const char* MusicKey = "Music";

  MusicManager();

  std::vector<engine::Ref<engine::AudioSource>> Sources;
  std::vector<MusicItem> MusicItems;
  // Where the volume fades run (the ads holder); set before the object is activated.
  engine::Ref<engine::Component> fadeHost;

  void Play(const std::string& theme) override;
  void Stop() override;
  void SetVolume(float targetVolume, float switchDuration) override;
  void SetAudio(const std::string& theme, float switchDuration) override;
  bool Enabled() const override { return Music(); }
  void Enabled(bool value) override;
  void Mute() override { SetMute(true); }
  void UnMute() override { SetMute(false); }

  static bool Music();
  static void Music(bool value);

  // The source the music plays on (chosen once; null without sources).
  engine::AudioSource* CurrentSource();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  IRoutineContainer& Fades();
  void SetMute(bool mute);

  engine::Ref<engine::AudioSource> _currentSource;
  std::unique_ptr<RoutineContainer> _setVolumeRoutine;
  engine::Ref<engine::Component> _fadeRunner;
};

}  // namespace game
