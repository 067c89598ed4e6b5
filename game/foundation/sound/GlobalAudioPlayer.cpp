/*
 * Looks the sounds manager up anew for each call and hands it the key, with or without a position.
 */
#include "game/foundation/sound/GlobalAudioPlayer.h"

#include "engine/core/Debug.h"
#include "game/foundation/sound/SoundsManager.h"

namespace game {

namespace {

// Null when there is no manager, so callers test the result; the key serves only the error text.
SoundsManager* Manager(const std::string& key) {
  SoundsManager* manager = SoundsManager::Instance();
  if (!manager) engine::Debug::LogError("GlobalAudioPlayer: there is no SoundsManager; sound \"" + key + "\" not played");
  return manager;
}

}  // namespace

void GlobalAudioPlayer::PlaySFX(const std::string& key) {
  if (SoundsManager* manager = Manager(key)) manager->Play(key);
}

void GlobalAudioPlayer::PlaySFXAtPosition(const std::string& key, const engine::Vector3& position) {
  if (SoundsManager* manager = Manager(key)) manager->Play(key, position);
}

}  // namespace game
