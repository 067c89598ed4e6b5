/*
 * Plays one effect with a random clip and pitch over a set of audio sources that can grow. Awake
 * collects the sources, InitializeSettings supplies the clips and limits, and Play takes a source
 * from FreeSource. The mute state is remembered so that it also covers sources added later.
 */
#include "game/foundation/sound/SoundController.h"

#include "engine/scene/GameObject.h"
#include "game/foundation/utility/GameRandom.h"

namespace game {

SoundController::SoundController() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

void SoundController::Awake() {
  // Sources set beforehand are kept as they are.
  if (!audioSources.empty()) return;
  for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>()) audioSources.emplace_back(source);
}

engine::AudioSource* SoundController::FreeSource() {
  for (const auto& ref : audioSources)
    if (engine::AudioSource* source = ref.Get(); source && !source->isPlaying()) return source;
  // With one source and BlockDuplicates, a second Play during the first gets null and is dropped.
  if (_settings.BlockDuplicates) return nullptr;
  auto* added = gameObject().AddComponent<engine::AudioSource>();
  added->playOnAwake = false;
  added->setMute(_muted);
  audioSources.emplace_back(added);
  return added;
}

void SoundController::Play() {
  if (_settings.Clips.empty()) return;
  engine::RandomSource& random = GameRandom();
  // Drawn before a source is sought, so a skipped sound still uses up the clip draw, though not
  // the pitch draw.
  const engine::AudioClipPtr& clip = _settings.Clips[static_cast<std::size_t>(random.Pick(static_cast<int>(_settings.Clips.size())))];
  engine::AudioSource* source = FreeSource();
  if (!source) return;
  source->setPitch(random.Range(_settings.PitchRange.x, _settings.PitchRange.y));
  source->setVolume(_settings.Volume);
  source->setClip(clip);
  source->Play();
}

void SoundController::Stop() {
  bool anyPlaying = false;
  for (const auto& ref : audioSources)
    if (ref && ref->isPlaying()) anyPlaying = true;
  if (!anyPlaying) return;
  for (const auto& ref : audioSources)
    if (ref) ref->Stop();
}

void SoundController::SetMute(bool mute) {
  _muted = mute;
  for (const auto& ref : audioSources)
    if (ref) ref->setMute(mute);
}

}  // namespace game
