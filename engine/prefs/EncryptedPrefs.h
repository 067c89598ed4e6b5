#pragma once
// Static facade over the current EncryptedPrefsStore: the encrypted saved values that the
// game's saved-value kinds and integer stores use (`EncryptedPrefs::SetInt(key, 5)`). The
// stored form, the reading rules and the treatment of unreadable values are
// EncryptedPrefsStore's.
// With no current store the first call logs one error and the facade works on an empty
// in-memory store with a random key, which starts empty again the next time this happens.

#include <string>

namespace engine {

struct EncryptedPrefs {
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static void SetString(const std::string& key, const std::string& value);
  // True when the preferences hold "ENC-" + E(key).
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
};

}  // namespace engine
