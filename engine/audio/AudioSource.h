#pragma once
// Plays clips from a game object. An object may carry several sources.
//
// Rules:
// - Play time runs on the audio clock (AudioModule::Now): real time, not the game's scaled
//   time, so slow motion and a time scale of 0 do not hold sounds; a listener pause does.
//   A clip plays clip-length / pitch real seconds. The clock moves once per frame, so every
//   reading within a frame agrees.
// - Play() starts the clip from the beginning (restarting it when it plays already, and
//   undoing a Pause). isPlaying() is true from then until a non-looping clip has played
//   through, Stop(), or Pause(); a looping clip plays until stopped. A listener pause does
//   not change isPlaying().
// - time() is the position in the clip in seconds (0 when nothing plays).
// - PlayOneShot(clip, scale) plays another voice over the source's clip at volume x scale,
//   never looping, without touching clip() or time(). isPlaying() is true while one plays.
//   Stop(), Pause() and UnPause() act on it too; one started on a paused source waits for
//   UnPause(). Pause() when nothing plays does nothing.
// - volume and spatialBlend are clamped to [0, 1], pitch to [kMinPitch, kMaxPitch], a
//   one-shot's scale to >= 0 (volume x scale at most 1).
// - A muted source plays on (time runs) at gain 0.
// - Changing clip() while the clip plays stops it. Turning loop off lets the current pass
//   finish.
// - Only an active and enabled source plays: Play on another one logs a warning and does
//   nothing. Disabling it, deactivating its object or destroying it stops everything.
//   playOnAwake plays the clip each time the source becomes enabled and active.
// - PlayClipAtPoint makes an object "One shot audio" at the position with a fully spatial
//   source and destroys it in the frame its clip is over.
// - With spatialBlend above 0, the heard gain falls with the distance d to the listener:
//   1 within minDistance, minDistance / d up to maxDistance, minDistance / maxDistance
//   beyond; blended with 1 by spatialBlend. Without a listener there is no attenuation.

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioModule;

class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 3.0f;

  AudioSource();

  const AudioClipPtr& clip() const { return _clip; }
  void setClip(AudioClipPtr clip);
  float volume() const { return _volume; }
  void setVolume(float volume);
  float pitch() const { return _pitch; }
  void setPitch(float pitch);
  bool loop() const { return _loop; }
  void setLoop(bool loop);
  bool mute() const { return _mute; }
  void setMute(bool mute);
  float spatialBlend() const { return _spatialBlend; }
  void setSpatialBlend(float blend);
  bool playOnAwake = true;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  bool isPlaying() const;
  bool isPaused() const { return _paused; }
  float time() const;

  // Plays `clip` at `position` on a temporary object of the current engine; returns its
  // source, or null when there is no clip or no engine.
  static AudioSource* PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume = 1.0f);

  // The backend voice of the clip (0 when it does not play) and of the one-shots playing.
  VoiceId voice() const { return _main ? _main->id : 0; }
  std::vector<VoiceId> oneShotVoices() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioModule;
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    bool loop = false;
    double played = 0;  // clip seconds played up to `anchor`
    double anchor = 0;  // audio clock when `played` was taken
    VoiceState sent;    // the state the backend has
  };
  double Now() const;
  double Played(const Voice& v, double now) const;
  bool Finished(const Voice& v, double now) const;
  // Folds the time run so far into `played` (before pitch, pause or loop change).
  void Reanchor(double now);
  VoiceState StateOf(const Voice& v) const;
  void Push(Voice& v);  // sends the voice's state when it changed
  void PushAll();
  bool CanPlay(const char* what);
  void Start(Voice& v, double offset);
  void StopVoice(Voice& v, double time, bool ended);
  // Called by the module once a frame: ends finished voices, sends changes, and destroys a
  // PlayClipAtPoint object whose sound is over.
  void Tick();
  // Moves the playing voices to a new backend (AudioModule::SetBackend).
  void Restart(IAudioBackend& oldBackend);

  AudioModule* _module = nullptr;
  AudioClipPtr _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  float _spatialBlend = 0.0f;
  bool _paused = false;
  bool _destroyWhenDone = false;
  std::optional<Voice> _main;
  std::vector<Voice> _oneShots;
};

}  // namespace engine
