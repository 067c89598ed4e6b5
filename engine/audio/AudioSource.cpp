/*
 * Plays one main clip and any number of overlapping one-shots, each as a voice on the module's
 * backend. A voice's progress is not counted per frame but computed from the audio clock: the
 * seconds played up to an anchor time, plus the time since then multiplied by the pitch. Code that
 * changes the pitch or the paused flag of running voices therefore re-anchors them first. Tick,
 * run by the module once a frame, ends voices that are over and sends state that changed without a
 * setter.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
float Clamp01OrDefault(float v, float fallback) { return (v == v) ? Mathf::Clamp01(v) : fallback; }
}  // namespace

AudioSource::AudioSource() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

// ---- hooks -----------------------------------------------------------------------------

void AudioSource::Awake() {
  _module = &AudioModule::Of(gameObject().engine());
  _module->Register(this);
}

void AudioSource::OnEnable() {
  // Play needs the module that Awake binds, so Awake has to run before this.
  if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // Stopping comes first because StopVoice reaches the backend through _module, which is cleared
  // below.
  Stop();
  if (_module) _module->Unregister(this);
  _module = nullptr;
}

// ---- properties ------------------------------------------------------------------------

void AudioSource::setClip(AudioClipPtr clip) {
  if (clip == _clip) return;
  // Only the main voice is tied to the old clip: one-shots play on, and the new clip waits for a
  // call to Play.
  if (_main) {
    StopVoice(*_main, Now(), false);
    _main.reset();
  }
  _clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  _volume = Clamp01OrDefault(volume, 1.0f);
  PushAll();
}

void AudioSource::setPitch(float pitch) {
  const float p = (pitch == pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
  if (p == _pitch) return;
  // Banks the time played at the old pitch. After 2 s at pitch 1 and 1 s at pitch 2 the voice is
  // at 4 s; without this the new pitch would apply to all 3 s and give 6.
  Reanchor(Now());
  _pitch = p;
  PushAll();
}

void AudioSource::setLoop(bool loop) {
  if (loop == _loop) return;
  _loop = loop;
  if (_main) {
    Reanchor(Now());
    const double length = _main->clip->length();
    // A looping voice counts its total time over all passes. At 5 s into a 2 s clip this leaves 1
    // s played, while the raw 5 would make the voice finished at once.
    if (!loop && length > 0) _main->played = std::fmod(_main->played, length);  // finish this pass
    _main->loop = loop;
  }
  PushAll();
}

void AudioSource::setMute(bool mute) {
  _mute = mute;
  PushAll();
}

void AudioSource::setSpatialBlend(float blend) {
  _spatialBlend = Clamp01OrDefault(blend, 0.0f);
  PushAll();
}

// ---- play state ------------------------------------------------------------------------

double AudioSource::Now() const { return _module ? _module->Now() : 0.0; }

double AudioSource::Played(const Voice& v, double now) const {
  return _paused ? v.played : v.played + (now - v.anchor) * _pitch;
}

bool AudioSource::Finished(const Voice& v, double now) const { return !v.loop && Played(v, now) >= v.clip->length(); }

// Folds the time since the anchor into played and moves the anchor to now. On a paused source
// played stays the same and only the anchor moves, so the paused time is not counted once _paused
// is cleared.
void AudioSource::Reanchor(double now) {
  auto fold = [&](Voice& v) {
    v.played = Played(v, now);
    v.anchor = now;
  };
  if (_main) fold(*_main);
  for (Voice& v : _oneShots) fold(v);
}

bool AudioSource::isPlaying() const {
  if (_paused) return false;
  const double now = Now();
  if (_main && !Finished(*_main, now)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(), [&](const Voice& v) { return !Finished(v, now); });
}

float AudioSource::time() const {
  if (!_main) return 0.0f;
  const double now = Now();
  if (Finished(*_main, now)) return 0.0f;
  const double played = Played(*_main, now);
  const double length = _main->clip->length();
  return static_cast<float>(_main->loop && length > 0 ? std::fmod(played, length) : played);
}

std::vector<VoiceId> AudioSource::oneShotVoices() const {
  std::vector<VoiceId> out;
  for (const Voice& v : _oneShots) out.push_back(v.id);
  return out;
}

VoiceState AudioSource::StateOf(const Voice& v) const {
  VoiceState s;
  s.volume = std::min(1.0f, _volume * v.volumeScale);
  s.mute = _mute;
  s.pitch = _pitch;
  s.loop = v.loop;
  s.paused = _paused || (_module && _module->paused());
  s.position = transform().position();
  s.spatialBlend = _spatialBlend;
  float attenuation = 1.0f;
  if (_spatialBlend > 0 && _module) {
    if (std::optional<Vector3> ears = _module->ListenerPosition()) {
      // The floor keeps the falloff from becoming 0 / 0 when minDistance is 0 and the source sits
      // on the listener.
      const float nearest = std::max(minDistance, 1e-3f);
      const float farthest = std::max(maxDistance, nearest);
      const float d = Vector3::Distance(s.position, *ears);
      // With minDistance 1 and maxDistance 10, a distance of 4 gives 0.25, and anything past 10
      // stays at 0.1 instead of fading to silence. A blend of 0.5 at distance 4 gives an
      // attenuation of 0.625.
      const float falloff = d <= nearest ? 1.0f : nearest / std::min(d, farthest);
      attenuation = Mathf::Lerp(1.0f, falloff, _spatialBlend);
    }
  }
  s.gain = s.mute ? 0.0f : s.volume * (_module ? _module->volume() : 1.0f) * attenuation;
  return s;
}

void AudioSource::Push(Voice& v) {
  if (!_module || v.id == 0) return;
  VoiceState s = StateOf(v);
  // Tick pushes every frame, so an unchanged state must not reach the backend again.
  if (s == v.sent) return;
  v.sent = s;
  _module->Backend().Update(v.id, s);
}

void AudioSource::PushAll() {
  if (_main) Push(*_main);
  for (Voice& v : _oneShots) Push(v);
}

bool AudioSource::CanPlay(const char* what) {
  if (_module && isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("AudioSource: ") + what + " on a disabled source or an inactive object does nothing",
                    this);
  return false;
}

void AudioSource::Start(Voice& v, double offset) {
  v.sent = StateOf(v);
  v.id = _module->Backend().Play(v.clip, v.sent, Now(), offset);
}

// An id of 0 marks a voice that is no longer on the backend. It makes a second stop harmless, and
// Tick finds the one-shots to erase by it.
void AudioSource::StopVoice(Voice& v, double time, bool ended) {
  if (_module && v.id != 0) _module->Backend().Stop(v.id, time, ended);
  v.id = 0;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!_clip) {
    Debug::LogWarning("AudioSource: Play without a clip does nothing", this);
    return;
  }
  const double now = Now();
  if (_paused) {
    Reanchor(now);  // the one-shots resume from where they were
    _paused = false;
  }
  if (_main) StopVoice(*_main, now, false);
  _main = Voice{};
  _main->clip = _clip;
  _main->loop = _loop;
  _main->anchor = now;
  Start(*_main, 0);
  // Start has already sent the main voice's state; this is for the one-shots, which may just have
  // left the pause.
  PushAll();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Debug::LogWarning("AudioSource: PlayOneShot without a clip does nothing", this);
    return;
  }
  Voice v;
  v.clip = std::move(clip);
  // There is no upper limit here because StateOf caps the product with the source's volume at 1.
  v.volumeScale = (volumeScale == volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  v.anchor = Now();
  Start(v, 0);
  _oneShots.push_back(std::move(v));
}

void AudioSource::Stop() {
  const double now = Now();
  if (_main) StopVoice(*_main, now, false);
  _main.reset();
  for (Voice& v : _oneShots) StopVoice(v, now, false);
  _oneShots.clear();
  _paused = false;
}

void AudioSource::Pause() {
  if (_paused || (!_main && _oneShots.empty())) return;
  Reanchor(Now());
  _paused = true;
  PushAll();
}

void AudioSource::UnPause() {
  if (!_paused) return;
  // Has to run while _paused is still set, or the time spent paused would count as played.
  Reanchor(Now());
  _paused = false;
  PushAll();
}

void AudioSource::Tick() {
  if (!_module) return;
  const double now = Now();
  // A voice that is over ends at the moment its clip ran out, not at this frame's reading.
  auto endTime = [&](const Voice& v) { return v.anchor + (v.clip->length() - v.played) / _pitch; };
  // With anchor 10, 1 s played of a 3 s clip and pitch 2, endTime gives 10 + 2 / 2 = 11, even if
  // this frame reads 11.01. On a paused source the anchor no longer tells when the clip ran out,
  // so now is used.
  if (_main && Finished(*_main, now)) {
    StopVoice(*_main, _paused ? now : endTime(*_main), true);
    _main.reset();
  }
  for (Voice& v : _oneShots)
    if (Finished(v, now)) StopVoice(v, _paused ? now : endTime(v), true);
  std::erase_if(_oneShots, [](const Voice& v) { return v.id == 0; });
  PushAll();
  // Checked after the finished voices are gone, so the object goes in the frame its last voice
  // ends; the pending test avoids queuing it twice.
  if (_destroyWhenDone && !_main && _oneShots.empty() && !gameObject().IsPendingDestroy())
    gameObject().engine().Destroy(&gameObject());
}

void AudioSource::Restart(IAudioBackend& oldBackend) {
  const double now = Now();
  auto move = [&](Voice& v) {
    if (v.id == 0) return;
    oldBackend.Stop(v.id, now, false);
    const double length = v.clip->length();
    const double played = Played(v, now);
    // Only the backend gets this offset; played and anchor stay as they are. A looping 2 s clip at
    // 5 s restarts at 1 s, and a voice already over starts at its end for the next Tick to finish.
    Start(v, v.loop && length > 0 ? std::fmod(played, length) : std::min(played, length));
  };
  if (_main) move(*_main);
  for (Voice& v : _oneShots) move(v);
}

AudioSource* AudioSource::PlayClipAtPoint(AudioClipPtr clip, const Vector3& position, float volume) {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  if (!clip) {
    Debug::LogWarning("AudioSource: PlayClipAtPoint without a clip does nothing");
    return nullptr;
  }
  GameObject* obj = engine->CreateGameObject("One shot audio");
  obj->transform().setPosition(position);
  auto* source = obj->AddComponent<AudioSource>();
  // Clip, volume and blend are set before Play so that the voice starts with its final gain at the
  // given position.
  source->setClip(std::move(clip));
  source->setVolume(volume);
  source->setSpatialBlend(1.0f);
  source->_destroyWhenDone = true;
  source->Play();
  return source;
}

}  // namespace engine
