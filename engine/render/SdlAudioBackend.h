#pragma once
// The desktop's sound: every voice mixed into the default output device (32-bit float,
// 44100 Hz, stereo, 512-sample buffers) on SDL's audio thread.
//
// - Open() starts SDL's audio and opens the device. When either fails (no driver, no device,
//   a machine without sound) it logs a warning and returns null; OpenOrSilent() then gives
//   the silent backend, so the game goes on without sound.
// - The voice list is shared with the audio thread under a mutex that the main thread holds
//   only briefly. Samples are synthesised on the main thread before a voice is handed over,
//   and voices are freed on the main thread, so the audio thread never allocates.
// - A voice reads its clip at `pitch` times the normal rate with linear interpolation, at
//   its gain; paused voices are skipped. Gain changes and stops ramp over one buffer so
//   they never click. The mix is clamped to [-1, 1].
// - No panning: positions only matter through the gain the engine computes.
// Destroy the backend (the engine) before SDL_Quit.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

class SdlAudioBackend : public IAudioBackend {
 public:
  static constexpr int kDeviceRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 512;

  static std::unique_ptr<SdlAudioBackend> Open();
  static std::unique_ptr<IAudioBackend> OpenOrSilent();
  ~SdlAudioBackend() override;

  const char* Name() const override { return "sdl"; }
  VoiceId Play(const AudioClipPtr& clip, const VoiceState& state, double time, double offset) override;
  void Update(VoiceId id, const VoiceState& state) override;
  void Stop(VoiceId id, double time, bool ended) override;

  // Voices the mixer still holds (finished ones are freed at the next call).
  int VoiceCount();
  // Mixes `frames` frames of interleaved stereo into `out` (the device callback's work;
  // public so it can be driven without a device).
  void Mix(float* out, int frames);

 private:
  SdlAudioBackend() = default;
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    const float* data = nullptr;
    std::size_t count = 0;
    double cursor = 0;  // in clip samples
    float pitch = 1;
    float gain = 0;
    float targetGain = 0;
    bool loop = false;
    bool paused = false;
    bool stopping = false;
    bool done = false;
  };
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  // Takes finished voices out (called with the lock held); the caller frees them unlocked.
  void CollectDone(std::vector<Voice>& out);

  std::uint32_t _device = 0;
  bool _audioStarted = false;
  std::mutex _mutex;
  std::vector<Voice> _voices;
  VoiceId _nextId = 1;
};

}  // namespace engine
