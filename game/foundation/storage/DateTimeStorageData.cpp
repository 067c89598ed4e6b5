/*
 * Loads and saves a date as round-trip text, and remembers text that failed to parse so that
 * saving the default does not wipe it out. Init records that text; Save compares it with what is
 * stored before writing.
 */
#include "game/foundation/storage/DateTimeStorageData.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

DateTimeStorageData::DateTimeStorageData(std::string key)
    : StorageData(std::move(key), engine::DateTime::MinValue(), true) {}
DateTimeStorageData::DateTimeStorageData(std::string key, bool autoSave)
    : StorageData(std::move(key), engine::DateTime::MinValue(), autoSave) {}

void DateTimeStorageData::Init() {
  std::string text = engine::PlayerPrefs::GetString(datakey, "");
  value = defaultValue;
  if (!text.empty()) {
    if (auto date = engine::DateTime::ParseRoundTrip(text)) {
      value = *date;
    } else {
      // Only the logged copy is cut to 64 characters; Save needs the full text for its comparison.
      std::string shown = text.size() > 64 ? text.substr(0, 64) + "..." : text;
      engine::Debug::LogWarning("Saved date \"" + datakey + "\" cannot be read (\"" + shown +
                                "\"); it reads as its default and stays stored until the game changes it");
      _unreadableText = text;
    }
  }
  StorageData::Init();
}

void DateTimeStorageData::Save() {
  if (_unreadableText) {
    // If the stored text has changed since loading, there is nothing left to keep and even the
    // default is written.
    bool stillThere = engine::PlayerPrefs::GetString(datakey, "") == *_unreadableText;
    if (stillThere && value == defaultValue) return;  // keep the stored text until a real change
    if (stillThere) {
      engine::Debug::LogWarning("Saved date \"" + datakey + "\" that could not be read is replaced by a new value");
    }
    _unreadableText.reset();
  }
  engine::PlayerPrefs::SetString(datakey, value.ToRoundTripString());
}

}  // namespace game
