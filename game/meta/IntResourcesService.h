#pragma once
// One named integer store and its saver: IntResourcesService("_GLOBAL_V1", {}, false).
// ResourceStorage and ResourceOperations are the two sides of the same IntResourceStorage;
// the saver mirrors every registered value into the encrypted preferences except the save
// keys listed in `localResources` (full save keys: identifier + prefix). The service owns
// both for its whole life.

#include <memory>
#include <string>
#include <vector>

#include "game/meta/IUnitResourceService.h"
#include "game/meta/IntResourceStorage.h"
#include "game/meta/ResourcesSaver.h"

namespace game {

class IntResourcesService : public IUnitResourceService<int> {
 public:
  IntResourcesService(const std::string& prefix, const std::vector<ResourceId>& localResources,
                      bool canStoreNegativeValues);
  IntResourcesService(const IntResourcesService&) = delete;
  IntResourcesService& operator=(const IntResourcesService&) = delete;

  IResourceStorage<int>& ResourceStorage() override { return *_storage; }
  IResourceOperations<int>& ResourceOperations() override { return *_operations; }
  // The store itself (both sides, plus its save keys).
  IntResourceStorage& Storage() { return *_storage; }
  ResourcesSaver& saverToPrefs() { return *_saverToPrefs; }

  // The current amount of `id` (0, with the store's error, when it is not registered).
  int Amount(const ResourceId& id) { return _storage->GetResourceAmount(id)->Value(); }

 private:
  std::unique_ptr<IntResourceStorage> _storage;
  IntResourceStorage* _operations;
  std::unique_ptr<ResourcesSaver> _saverToPrefs;  // declared last: it goes first
};

}  // namespace game
