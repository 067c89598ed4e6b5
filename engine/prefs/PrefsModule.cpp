/*
 * Builds a store and its encrypted view, makes both current and hands the module to the engine,
 * which owns it from then on. The view is built on the store, so it is created after it and
 * destroyed before it.
 */
#include "engine/prefs/PrefsModule.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

PrefsModule& PrefsModule::OpenDirectory(Engine& engine, const std::string& dataDir,
                                        const std::string& settingsKeyMaterial) {
  std::unique_ptr<PrefsModule> m(new PrefsModule());
  m->_store = PrefsStore::OpenDirectory(dataDir);
  if (m->_store) {
    m->_onDisk = true;
    m->_encrypted = EncryptedPrefsStore::Open(*m->_store, settingsKeyMaterial);
  } else {
    // Progress made in this run is lost at exit, but the caller still gets a working module, with
    // `_onDisk` left false.
    Debug::LogError("Saved data: " + dataDir + " cannot be used; this run keeps its progress in memory only");
    m->_store = PrefsStore::InMemory();
    m->_encrypted = std::make_unique<EncryptedPrefsStore>(*m->_store, PrefsCipher::RandomKeyMaterial().value_or("memory-only"));
  }
  m->MakeCurrent();
  return *engine.AddModule(std::move(m));
}

PrefsModule& PrefsModule::InMemory(Engine& engine, const std::string& keyMaterial) {
  std::unique_ptr<PrefsModule> m(new PrefsModule());
  m->_store = PrefsStore::InMemory();
  m->_encrypted = std::make_unique<EncryptedPrefsStore>(*m->_store, keyMaterial);
  m->MakeCurrent();
  return *engine.AddModule(std::move(m));
}

void PrefsModule::MakeCurrent() {
  PrefsStore::SetCurrent(_store.get());
  EncryptedPrefsStore::SetCurrent(_encrypted.get());
}

void PrefsModule::OnFlush() { _store->FlushInBackground(); }

PrefsModule::~PrefsModule() {
  if (_store) {
    EncryptedPrefsStore* encrypted = _encrypted.get();
    // The last flush must run while the view is alive, since a failure asks it for the plain keys.
    _store->FinalFlush([encrypted](const std::string& key) { return encrypted->PlainKeyOf(key); });
  }
  // Cleared only if still this module's own, so a module made current later keeps its place.
  if (EncryptedPrefsStore::Current() == _encrypted.get()) EncryptedPrefsStore::SetCurrent(nullptr);
  _encrypted.reset();
  if (PrefsStore::Current() == _store.get()) PrefsStore::SetCurrent(nullptr);
  _store.reset();
}

}  // namespace engine
