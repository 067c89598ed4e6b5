/*
 * Converts between a list of keys and the JSON text kept in one preference. Read hands the saved
 * text to Parse, which returns a usable list whatever the text holds, while Write replaces the
 * whole text.
 */
#include "game/levels/SavedKeyList.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/prefs/EncryptedPrefs.h"

namespace game {

std::vector<std::string> SavedKeyList::Read(const std::string& prefKey) {
  return Parse(engine::EncryptedPrefs::GetString(prefKey, ""), prefKey);
}

void SavedKeyList::Write(const std::string& prefKey, const std::vector<std::string>& keys) {
  engine::Json array = engine::Json::array();
  for (const std::string& k : keys) array.push_back(k);
  engine::EncryptedPrefs::SetString(prefKey, array.dump());
}

std::vector<std::string> SavedKeyList::Parse(const std::string& text, const std::string& prefKey) {
  std::vector<std::string> out;
  // Nothing saved yet is a normal state, so it is not logged.
  if (text.empty()) return out;
  // Checked before parsing, so oversized text costs no parse.
  if (text.size() > MaxTextBytes) {
    engine::Debug::LogError("Saved list \"" + prefKey + "\": " + std::to_string(text.size()) +
                            " bytes, more than the " + std::to_string(MaxTextBytes) + " allowed; read as empty");
    return out;
  }
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(text, &error);
  // Valid JSON of another kind, such as an object, also ends here.
  if (!json || !json->is_array()) {
    engine::Debug::LogError("Saved list \"" + prefKey + "\" is not a JSON array of keys" +
                            (error.empty() ? std::string() : " (" + error + ")") + "; read as empty");
    return out;
  }
  std::size_t skipped = 0;
  for (const engine::Json& element : *json) {
    if (!element.is_string()) {
      ++skipped;
      continue;
    }
    // Tested only when a further string turns up: exactly 1024 keys log nothing, the 1025th ends
    // the loop. Skipped elements do not use up the limit.
    if (out.size() == MaxElements) {
      engine::Debug::LogError("Saved list \"" + prefKey + "\" holds more than " + std::to_string(MaxElements) +
                              " keys; the rest is left out");
      break;
    }
    out.push_back(element.get<std::string>());
  }
  if (skipped > 0)
    engine::Debug::LogError("Saved list \"" + prefKey + "\": " + std::to_string(skipped) +
                            " element(s) that are not keys were left out");
  return out;
}

}  // namespace game
