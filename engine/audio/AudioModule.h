#pragma once
// The engine's sound: the backend voices go to, the clip library, the listener settings
// and the audio clock, and the once-a-frame pass over the sources.
//
// - AudioModule::Of(engine) returns the engine's module, adding one with the silent
//   backend on first use. The desktop game adds its own first (or calls SetBackend) with
//   the SDL mixer. Add it while setting the engine up, before anything can make the first
//   source from inside another module's callback (a UI click in the input phase): the engine
//   must not gain a module while it walks its modules.
// - The pass runs in OnAfterUpdate, right after the Update pass: a clip whose time ran out
//   has its voice ended and its PlayClipAtPoint object queued for destruction in that same
//   frame, and the routines that run next see it. (isPlaying itself is computed from the
//   audio clock, so it reads the same in every phase of a frame.) The pass also sends what
//   changed without a setter call: positions, the listener and its volume.
// - The audio clock: real seconds since start-up (the frame's reading), held while the
//   listener is paused.
// - SetBackend moves the voices that play to the new backend, at their current time.

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/EngineModule.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioListener;
class AudioSource;
class Engine;
class SilentAudioBackend;

class AudioModule : public EngineModule {
 public:
  // A null backend means the silent one.
  explicit AudioModule(std::unique_ptr<IAudioBackend> backend = nullptr);
  ~AudioModule() override;

  static AudioModule& Of(Engine& engine);

  IAudioBackend& Backend() { return *_backend; }
  void SetBackend(std::unique_ptr<IAudioBackend> backend);
  // The backend when it is the silent recorder, else null.
  SilentAudioBackend* Recorder();

  ClipLibrary& Clips() { return _clips; }

  // Audio clock, seconds.
  double Now() const;

  // Listener settings (AudioListenerSettings reaches these).
  float volume() const { return _volume; }
  void setVolume(float volume);
  bool paused() const { return _pausedAt.has_value(); }
  void setPaused(bool paused);

  // Where the first active and enabled listener is; nullopt without one.
  std::optional<Vector3> ListenerPosition() const;

  void OnAfterUpdate() override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Register(AudioSource* source) { _sources.push_back(source); }
  void Unregister(AudioSource* source);
  void Register(AudioListener* listener) { _listeners.push_back(listener); }
  void Unregister(AudioListener* listener);
  void PushAll();
  template <class T>
  static void Compact(std::vector<T*>& list) {
    std::erase(list, nullptr);
  }

  Engine* _engine = nullptr;
  std::unique_ptr<IAudioBackend> _backend;
  ClipLibrary _clips;
  float _volume = 1.0f;
  std::optional<double> _pausedAt;  // real time of the pause
  double _pausedTotal = 0;
  std::vector<AudioSource*> _sources;  // registration order; null slots are compacted
  std::vector<AudioListener*> _listeners;
  int _iterating = 0;
};

}  // namespace engine
