#pragma once
// Where voices are heard: a mixer on the sound device, or a recorder.
//
// The engine decides when a voice starts, changes and ends (AudioSource keeps the play
// state on the main thread); a backend only renders it. All calls come from the main
// thread. Times are the audio clock (AudioModule::Now): real seconds since start-up, not
// counting the spans the listener was paused.
// - Play starts a voice `offset` seconds into the clip and returns its id (never 0, never
//   reused by the same backend).
// - Update gives a playing voice its new state (called only when something changed).
// - Stop ends it; `ended` says it reached the end of its clip rather than being stopped.
//   Unknown or already stopped ids are ignored.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"

namespace engine {

using VoiceId = std::uint64_t;

struct VoiceState {
  float volume = 1.0f;  // the source's volume times the one-shot scale, 0..1
  bool mute = false;
  float pitch = 1.0f;  // playback speed; also raises the pitch
  bool loop = false;
  bool paused = false;        // the source or the listener is paused
  Vector3 position;           // where the source is
  float spatialBlend = 0.0f;  // 0: heard everywhere alike, 1: fades with distance
  float gain = 1.0f;          // what is heard while not paused: 0 when muted, else volume x
                              // listener volume x distance attenuation

  friend bool operator==(const VoiceState&, const VoiceState&) = default;
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual VoiceId Play(const AudioClipPtr& clip, const VoiceState& state, double time, double offset) = 0;
  virtual void Update(VoiceId id, const VoiceState& state) = 0;
  virtual void Stop(VoiceId id, double time, bool ended) = 0;
};

}  // namespace engine
