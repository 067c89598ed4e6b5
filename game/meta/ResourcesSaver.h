#pragma once
// Mirrors a store's values into the encrypted preferences, each as an encrypted integer
// under its save key (identifier + prefix).
//
// For every identifier the store registers (told by ResourceTypes, inside the registering
// call):
// 1. a save key listed in `notSavedValues` (full save keys) is neither loaded nor saved;
// 2. a saved value (the preference "ENC-" + E(save key) exists) is read and applied with
//    the store's Set, so the sign rule and any limit apply; a saved value that cannot be
//    read stands for the value just registered, so nothing changes;
// 3. otherwise the registered value is written at once;
// 4. from then on the value is watched once per frame (the reactive module's per-frame
//    watch; the first look is at once) and written whenever it differs from the previous
//    look: several changes in a frame give one write of the last value, a change undone
//    before the look gives none.
// Writes go through the current EncryptedPrefs store, which reaches the disk at the end of
// the frame. Dispose (also the destructor) ends every subscription; nothing is loaded or
// saved after it.

#include <string>
#include <vector>

#include "engine/reactive/CompositeDisposable.h"
#include "game/meta/IResourceOperations.h"
#include "game/meta/IResourceStorage.h"

namespace game {

class ResourcesSaver {
 public:
  ResourcesSaver(std::string prefix, IResourceStorage<int>& storage, IResourceOperations<int>& operations,
                 std::vector<ResourceId> notSavedValues);
  ~ResourcesSaver();
  ResourcesSaver(const ResourcesSaver&) = delete;
  ResourcesSaver& operator=(const ResourcesSaver&) = delete;

  void Dispose();

 private:
  void AddType(const ResourceId& id);
  bool IsNotSaved(const std::string& saveKey) const;

  IResourceStorage<int>* _storage;
  IResourceOperations<int>* _operations;
  engine::CompositeDisposable _disposables;
  std::vector<ResourceId> _notSavedValues;
  std::string _prefix;
};

}  // namespace game
