/*
 * Holds the backend, the audio clock and the registered sources and listeners, and ticks the
 * sources once a frame. Changes to volume or pause are pushed to the sources at once. While the
 * tick pass runs, unregistering only nulls a slot, and the empty slots are removed when the pass
 * ends, so loops over the lists test for null.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {

AudioModule::AudioModule(std::unique_ptr<IAudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

AudioModule::~AudioModule() {
  // The engine finalises its objects before its modules; this only guards a module
  // removed some other way.
  for (AudioSource* s : _sources)
    if (s) s->_module = nullptr;
  for (AudioListener* l : _listeners)
    if (l) l->_module = nullptr;
}

AudioModule& AudioModule::Of(Engine& engine) {
  AudioModule* module = engine.GetModule<AudioModule>();
  if (!module) module = engine.AddModule(std::make_unique<AudioModule>());
  // Set on each lookup, because a module added directly has no engine yet and Now() would read
  // Time instead.
  module->_engine = &engine;
  return *module;
}

void AudioModule::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  std::unique_ptr<IAudioBackend> old = std::move(_backend);
  _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  // The new backend is in place by now, so Restart can stop a voice on the old one, which lives
  // until this function returns, and start it on the new.
  for (AudioSource* s : _sources)
    if (s) s->Restart(*old);
}

SilentAudioBackend* AudioModule::Recorder() { return dynamic_cast<SilentAudioBackend*>(_backend.get()); }

double AudioModule::Now() const {
  const double real = _engine ? _engine->TimeData().realtimeSinceStartup : Time::realtimeAsDouble();
  // Paused at 10 and resumed at 14, _pausedTotal is 4, so real time 15 reads as 11.
  return (_pausedAt ? *_pausedAt : real) - _pausedTotal;
}

void AudioModule::setVolume(float volume) {
  _volume = (volume == volume) ? Mathf::Clamp01(volume) : 1.0f;
  PushAll();
}

void AudioModule::setPaused(bool paused) {
  // Also guarantees that _pausedAt holds a value when the resume branch reads it.
  if (paused == this->paused()) return;
  const double real = _engine ? _engine->TimeData().realtimeSinceStartup : Time::realtimeAsDouble();
  if (paused) {
    _pausedAt = real;
  } else {
    _pausedTotal += real - *_pausedAt;
    _pausedAt.reset();
  }
  PushAll();
}

std::optional<Vector3> AudioModule::ListenerPosition() const {
  for (AudioListener* l : _listeners)
    if (l && l->isActiveAndEnabled()) return l->transform().position();
  return std::nullopt;
}

void AudioModule::PushAll() {
  for (std::size_t i = 0; i < _sources.size(); ++i)
    if (AudioSource* s = _sources[i]) s->PushAll();
}

void AudioModule::OnAfterUpdate() {
  ++_iterating;
  for (std::size_t i = 0; i < _sources.size(); ++i)  // by index: a tick may register sources
    if (AudioSource* s = _sources[i]) s->Tick();
  --_iterating;
  if (_iterating == 0) {
    Compact(_sources);
    Compact(_listeners);
  }
}

void AudioModule::Unregister(AudioSource* source) {
  auto it = std::find(_sources.begin(), _sources.end(), source);
  if (it == _sources.end()) return;
  // Erasing during the pass would shift later sources down, and the index loop would skip one.
  if (_iterating) {
    *it = nullptr;
  } else {
    _sources.erase(it);
  }
}

void AudioModule::Unregister(AudioListener* listener) {
  auto it = std::find(_listeners.begin(), _listeners.end(), listener);
  if (it != _listeners.end()) *it = nullptr;
  if (!_iterating) Compact(_listeners);
}

}  // namespace engine
