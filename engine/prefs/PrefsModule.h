#pragma once
// Ties saved data to an engine: opens the store (in the data directory, or in memory),
// makes it and its encrypted view current, writes the frame's changes in the frame's
// last phase, and writes whatever is left when the engine shuts down (after the last
// objects' OnDestroy hooks ran); when that last write fails, the error names every change
// that is not saved (encrypted ones by their plain keys).

#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/prefs/EncryptedPrefsStore.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

class Engine;

class PrefsModule : public EngineModule {
 public:
  // The store in `dataDir` (see ResolveDataDirectory); when it cannot be opened, the run
  // goes on in memory (logged) and nothing on disk is touched.
  static PrefsModule& OpenDirectory(Engine& engine, const std::string& dataDir,
                                    const std::string& settingsKeyMaterial = {});
  // A memory-only store with the given key material (tests, headless throwaway runs).
  static PrefsModule& InMemory(Engine& engine, const std::string& keyMaterial = "test-key");
  ~PrefsModule() override;

  PrefsStore& Store() { return *_store; }
  EncryptedPrefsStore& Encrypted() { return *_encrypted; }
  bool OnDisk() const { return _onDisk; }

  void OnFlush() override;

 private:
  PrefsModule() = default;
  void MakeCurrent();
  std::unique_ptr<PrefsStore> _store;
  std::unique_ptr<EncryptedPrefsStore> _encrypted;
  bool _onDisk = false;
};

}  // namespace engine
