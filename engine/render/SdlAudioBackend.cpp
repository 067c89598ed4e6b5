/*
 * Mixes playing voices into SDL's output buffer. The main thread adds, adjusts and marks voices
 * under the mutex, while the device callback runs the mix under the same mutex and merely flags a
 * voice as done. Flagged voices stay in the list until the next Play, Stop or VoiceCount moves
 * them out and frees them.
 */
#include "engine/render/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Debug.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("Sound: no audio output (") + SDL_GetError() + "); the game plays silently");
    return nullptr;
  }
  backend->_audioStarted = true;
  SDL_AudioSpec want{};
  want.freq = kDeviceRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &SdlAudioBackend::Callback;
  // The callback keeps this raw pointer. It stays valid when the unique_ptr is moved to the
  // caller, because the backend itself stays where it is on the heap.
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really takes.
  backend->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (backend->_device == 0) {
    Debug::LogWarning(std::string("Sound: the audio device cannot be opened (") + SDL_GetError() +
                      "); the game plays silently");
    return nullptr;  // the destructor ends SDL's audio again
  }
  // SDL opens a device paused, so the callback starts running here, once the backend is set up.
  SDL_PauseAudioDevice(backend->_device, 0);
  return backend;
}

std::unique_ptr<IAudioBackend> SdlAudioBackend::OpenOrSilent() {
  if (auto backend = Open()) return backend;
  return std::make_unique<SilentAudioBackend>();
}

SdlAudioBackend::~SdlAudioBackend() {
  if (_device != 0) SDL_CloseAudioDevice(_device);  // waits for the callback to return
  if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::Mix(float* out, int frames) {
  // Voices are added onto what the buffer holds, so it has to start as silence.
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
  if (frames <= 0) return;
  std::lock_guard lock(_mutex);
  const double rate = static_cast<double>(AudioClip::kSampleRate) / kDeviceRate;
  for (Voice& v : _voices) {
    if (v.done) continue;
    // A paused voice keeps its cursor and resumes where it was. When stopped it ends at once,
    // having no sound to fade out.
    if (v.paused) {
      if (v.stopping) v.done = true;
      continue;
    }
    const double step = v.pitch * rate;
    // Spreads the gain change over the buffer: from 0 to 1 in 512 frames, each frame adds about
    // 0.002.
    const float slope = (v.targetGain - v.gain) / static_cast<float>(frames);
    float gain = v.gain;
    for (int f = 0; f < frames; ++f) {
      if (v.cursor >= static_cast<double>(v.count)) {
        if (!v.loop || v.count == 0) {
          v.done = true;
          break;
        }
        // Keeps the overshoot, so a loop stays in time: with 100 samples, a cursor of 100.5 goes
        // on at 0.5, not at 0.
        v.cursor = std::fmod(v.cursor, static_cast<double>(v.count));
      }
      const std::size_t i = static_cast<std::size_t>(v.cursor);
      const float frac = static_cast<float>(v.cursor - static_cast<double>(i));
      // The last sample blends towards the first one in a loop, otherwise towards silence. A
      // cursor of 2.25 gives sample 2 plus a quarter of the step to sample 3.
      const float next = i + 1 < v.count ? v.data[i + 1] : (v.loop ? v.data[0] : 0.0f);
      const float sample = v.data[i] + (next - v.data[i]) * frac;
      gain += slope;
      for (int c = 0; c < kChannels; ++c) out[f * kChannels + c] += sample * gain;
      v.cursor += step;
    }
    // Sets the exact target, dropping the rounding error of the added slopes. A stopping voice has
    // reached gain 0 by now and can go.
    v.gain = v.targetGain;
    if (v.stopping) v.done = true;
  }
  for (int s = 0; s < frames * kChannels; ++s) out[s] = std::clamp(out[s], -1.0f, 1.0f);
}

// Moving a voice leaves its done flag set, so the erase still finds it.
void SdlAudioBackend::CollectDone(std::vector<Voice>& out) {
  for (Voice& v : _voices)
    if (v.done) out.push_back(std::move(v));
  std::erase_if(_voices, [](const Voice& v) { return v.done || !v.clip; });
}

// A missing or empty clip still gets an id, but no voice is stored, so a later Update or Stop with
// that id finds nothing to change.
VoiceId SdlAudioBackend::Play(const AudioClipPtr& clip, const VoiceState& state, double /*time*/, double offset) {
  const VoiceId id = _nextId++;
  Voice v;
  v.id = id;
  if (clip) {
    const std::vector<float>& data = clip->Data();  // synthesised here, never on the audio thread
    v.clip = clip;
    v.data = data.data();
    v.count = data.size();
  }
  v.cursor = std::max(0.0, offset) * AudioClip::kSampleRate;
  v.pitch = state.pitch;
  v.gain = v.targetGain = state.gain;
  v.loop = state.loop;
  v.paused = state.paused;
  v.done = v.count == 0;
  std::vector<Voice> finished;
  {
    std::lock_guard lock(_mutex);
    CollectDone(finished);
    if (!v.done) _voices.push_back(std::move(v));
  }
  return id;
}

void SdlAudioBackend::Update(VoiceId id, const VoiceState& state) {
  std::lock_guard lock(_mutex);
  for (Voice& v : _voices) {
    if (v.id != id || v.stopping) continue;
    v.targetGain = state.gain;
    v.pitch = state.pitch;
    v.loop = state.loop;
    v.paused = state.paused;
  }
}

void SdlAudioBackend::Stop(VoiceId id, double /*time*/, bool /*ended*/) {
  // Declared before the lock, so it is destroyed after the mutex is released and the audio thread
  // does not wait while voices are freed.
  std::vector<Voice> finished;
  std::lock_guard lock(_mutex);
  for (Voice& v : _voices) {
    if (v.id != id) continue;
    v.stopping = true;
    v.targetGain = 0;
  }
  CollectDone(finished);
}

int SdlAudioBackend::VoiceCount() {
  std::vector<Voice> finished;
  std::lock_guard lock(_mutex);
  CollectDone(finished);
  return static_cast<int>(_voices.size());
}

}  // namespace engine
