#pragma once
// Static facade over the current PrefsStore, so game code reads `PlayerPrefs::GetInt(...)`.
// Reads and writes follow PrefsStore's rules (reads from memory, writes at the next flush).
// With no current store the first call logs one error and the facade works on an empty
// in-memory store of its own, which starts empty again the next time this happens; nothing
// crashes and nothing of it is kept.

#include <string>

namespace engine {

struct PlayerPrefs {
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the pending changes now and waits until they are on disk (the frames only hand
  // them to the store's writer).
  static void Save();
};

}  // namespace engine
