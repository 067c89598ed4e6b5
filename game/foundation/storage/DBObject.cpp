/*
 * Keeps a record's unlocked state in PlayerPrefs under its own key, with isOpenOnStart overriding
 * whatever is saved.
 */
#include "game/foundation/storage/DBObject.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game {

bool DBObject::IsOpen() const {
  if (isOpenOnStart) return true;
  return engine::PlayerPrefs::GetInt(SecretUniqueKey, 0) != 0;
}

void DBObject::IsOpen(bool open) { engine::PlayerPrefs::SetInt(SecretUniqueKey, open ? 1 : 0); }

}  // namespace game
