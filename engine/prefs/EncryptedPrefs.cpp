/*
 * Forwards each static call to the current EncryptedPrefsStore, looked up anew every time, so a
 * change of current store takes effect at the next call. While there is none, calls share one
 * in-memory fallback, and a flag marks that this gap has already been reported.
 */
#include "engine/prefs/EncryptedPrefs.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/prefs/EncryptedPrefsStore.h"
#include "engine/prefs/PrefsCipher.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {

bool g_reportedMissing = false;

struct Fallback {
  // Must stay declared before prefs: prefs is built on *store and keeps a reference to it, and
  // members are destroyed in reverse order.
  std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
  EncryptedPrefsStore prefs{*store, PrefsCipher::RandomKeyMaterial().value_or("")};
};

std::unique_ptr<Fallback>& FallbackSlot() {
  static std::unique_ptr<Fallback> slot;
  return slot;
}

EncryptedPrefsStore& Store() {
  if (EncryptedPrefsStore* current = EncryptedPrefsStore::Current()) {
    // Rearms the report, so the next gap logs again and gets a fresh fallback. This happens only
    // when a call comes through here while a store is current.
    g_reportedMissing = false;
    return *current;
  }
  if (!g_reportedMissing) {
    g_reportedMissing = true;
    Debug::LogError("EncryptedPrefs used with no encrypted saved data store; values are kept in memory only");
    // Replaces the values left from an earlier gap; without this they would show up again.
    FallbackSlot() = std::make_unique<Fallback>();
  }
  if (!FallbackSlot()) FallbackSlot() = std::make_unique<Fallback>();
  return FallbackSlot()->prefs;
}

}  // namespace

int EncryptedPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void EncryptedPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float EncryptedPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
void EncryptedPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string EncryptedPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
void EncryptedPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool EncryptedPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void EncryptedPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }

}  // namespace engine
