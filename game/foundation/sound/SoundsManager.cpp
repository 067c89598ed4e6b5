/*
 * Builds one player per sound setting in Awake and routes play requests to them by a linear search
 * on the key. GetSound yields an object even for an unknown key, so the Play overloads need no
 * null test. The on/off switch lives in PlayerPrefs; Awake and Enabled push it to the players,
 * while Mute and UnMute alone leave the saved switch as it is.
 */
#include "engine/text/AsciiCase.h"
#include "game/foundation/sound/SoundsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/sound/SoundsDatabase.h"
#include "game/foundation/sound/SoundController.h"

namespace game {

SoundsManager::SoundsManager(const SoundsDatabase* database, Template soundControllerTemplate)
    : SoundControllerTemplate(std::move(soundControllerTemplate)), _database(database) {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

AbstractSoundController* SoundsManager::DefaultSoundController(engine::Transform& parent) {
  engine::GameObject* obj = parent.gameObject().engine().CreateGameObject("SoundController", true, &parent);
  // Cleared so that creating a player makes no sound; the source waits for a Play call.
  obj->AddComponent<engine::AudioSource>()->playOnAwake = false;
  return obj->AddComponent<SoundController>();
}

void SoundsManager::Awake() {
  gameObject().engine().DontDestroyOnLoad(&gameObject());
  const SoundsDatabase* database = _database ? _database : ConfigData::Get<SoundsDatabase>();
  _database = nullptr;  // read only now
  // The conditional yields a temporary, a copy of the member when one is set; binding it to a
  // const reference keeps it alive to the end of Awake.
  const Template& make = SoundControllerTemplate ? SoundControllerTemplate : Template(&DefaultSoundController);
  _sounds.clear();
  if (database) {
    for (const SoundSettings& settings : database->Sounds) {
      AbstractSoundController* player = make(transform());
      // A template may return null; that entry then has no player, and later players sit at a
      // lower index than their entries.
      if (!player) continue;
      player->InitializeSettings(settings);
      _sounds.emplace_back(player);
    }
  }
  if (Sounds())
    UnMute();
  else
    Mute();
}

ISoundController& SoundsManager::GetSound(const std::string& key) {
  // Null refs are skipped, and when two players share a key the first in database order wins.
  for (const auto& ref : _sounds)
    if (AbstractSoundController* player = ref.Get(); player && engine::EqualsIgnoreAsciiCase(player->SoundKey(), key)) return *player;
  _emptySound = EmptySound(key);
  return _emptySound;
}

void SoundsManager::Play(const std::string& key) { GetSound(key).Play(); }

void SoundsManager::Play(const std::string& key, const engine::Vector3& position) {
  ISoundController& sound = GetSound(key);
  sound.SetPosition(position);
  sound.Play();
}

void SoundsManager::StopAll() {
  for (const auto& ref : _sounds)
    if (ref) ref->Stop();
}

void SoundsManager::Enabled(bool value) {
  Sounds(value);
  if (value)
    UnMute();
  else
    Mute();
}

void SoundsManager::Mute() {
  for (const auto& ref : _sounds)
    if (ref) ref->Mute();
}

void SoundsManager::UnMute() {
  for (const auto& ref : _sounds)
    if (ref) ref->UnMute();
}

bool SoundsManager::Sounds() { return engine::PlayerPrefs::GetInt(SoundsKey, 1) != 0; }

void SoundsManager::Sounds(bool value) { engine::PlayerPrefs::SetInt(SoundsKey, value ? 1 : 0); }

}  // namespace game
