/*
 * Forwards each static call to whichever PrefsStore is current at that moment. While there is
 * none, all calls share one in-memory store, so values set in that time can be read back until the
 * next gap replaces it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

bool g_reportedMissing = false;

// Built on first use and kept when a real store arrives; its values are not copied over to that
// store.
std::unique_ptr<PrefsStore>& Fallback() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

PrefsStore& Store() {
  if (PrefsStore* current = PrefsStore::Current()) {
    // Marks the gap as over. If a store comes and goes with no call in between, the flag stays set
    // and the old fallback goes on being used without a second error.
    g_reportedMissing = false;
    return *current;
  }
  if (!g_reportedMissing) {
    g_reportedMissing = true;
    Debug::LogError("PlayerPrefs used with no saved data store; values are kept in memory only");
    // Assigning a new store drops what an earlier gap left behind.
    Fallback() = PrefsStore::InMemory();
  }
  if (!Fallback()) Fallback() = PrefsStore::InMemory();
  return *Fallback();
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace engine
