/*
 * Plays themes on one chosen source, fades its volume and keeps the mute of its sources in step
 * with a saved switch. Play and SetVolume both go through CurrentSource, so a fade acts on the
 * source the theme plays on. Fades run in a routine container that is made in Awake and made again
 * if the object running it has gone.
 */
#include "engine/text/AsciiCase.h"
#include "game/foundation/sound/MusicManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/routines/RoutineExtension.h"

namespace game {

MusicManager::MusicManager() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

void MusicManager::Awake() {
  // Called for its side effect: the container exists before the first SetVolume.
  Fades();
  gameObject().engine().DontDestroyOnLoad(&gameObject());
}

void MusicManager::OnEnable() { SetMute(!Music()); }

// Applies the switch again, which also reaches sources added after OnEnable ran.
void MusicManager::Start() { SetMute(!Music()); }

void MusicManager::OnDisable() { SetMute(true); }

IRoutineContainer& MusicManager::Fades() {
  // Both are checked because the container outlives a destroyed host, and only the reference shows
  // that the host is gone.
  if (_setVolumeRoutine && _fadeRunner) return *_setVolumeRoutine;
  engine::Component* host = fadeHost.Get();
  if (!host) {
    engine::Debug::LogWarning("MusicManager: no ads holder to run the volume fades on; they run on the manager");
    host = this;
  }
  _setVolumeRoutine.reset();  // a dead host already stopped its routines
  _fadeRunner = host;
  _setVolumeRoutine = std::make_unique<RoutineContainer>(RoutineTarget(*host));
  return *_setVolumeRoutine;
}

engine::AudioSource* MusicManager::CurrentSource() {
  // The choice holds while the source exists; once it is destroyed, the next call picks again.
  if (_currentSource) return _currentSource.Get();
  engine::AudioSource* first = nullptr;
  for (const auto& ref : Sources) {
    engine::AudioSource* source = ref.Get();
    if (!source) continue;
    if (!first) first = source;
    if (!source->isPlaying()) {
      _currentSource = source;
      return source;
    }
  }
  _currentSource = first;
  return first;
}

void MusicManager::Play(const std::string& theme) {
  engine::AudioSource* source = CurrentSource();
  for (const MusicItem& item : MusicItems) {
    if (!engine::EqualsIgnoreAsciiCase(item.name, theme)) continue;
    if (item.clip && source) {
      source->setClip(item.clip);
      source->Play();
    }
    // The first match ends the search, even when it has no clip.
    return;
  }
}

void MusicManager::Stop() {
  for (const auto& ref : Sources)
    if (ref) ref->Stop();
}

void MusicManager::SetVolume(float targetVolume, float switchDuration) {
  engine::AudioSource* source = CurrentSource();
  if (!source) return;
  const float from = source->volume();
  // The fade holds a Ref, not a pointer, since the source may be destroyed midway.
  engine::Ref<engine::AudioSource> target(source);
  Fades().Start(RoutineExtension::StartLerp(
      switchDuration,
      [target, from, targetVolume](float p) {
        // Fading from 0.8 to 0.2, p = 0.5 sets 0.5.
        if (engine::AudioSource* s = target.Get()) s->setVolume(engine::Mathf::Lerp(from, targetVolume, p));
      },
      nullptr));
}

void MusicManager::SetAudio(const std::string&, float) { engine::Debug::LogError("set theme is not implemented"); }

void MusicManager::Enabled(bool value) {
  Music(value);
  SetMute(!value);
}

void MusicManager::SetMute(bool mute) {
  for (const auto& ref : Sources)
    if (ref) ref->setMute(mute);
}

bool MusicManager::Music() { return engine::PlayerPrefs::GetInt(MusicKey, 1) != 0; }

void MusicManager::Music(bool value) { engine::PlayerPrefs::SetInt(MusicKey, value ? 1 : 0); }

}  // namespace game
