/*
 * Builds one integer store and attaches its saver at once, so identifiers registered later through
 * the service are loaded from and mirrored to the preferences.
 */
#include "game/meta/IntResourcesService.h"

namespace game {

IntResourcesService::IntResourcesService(const std::string& prefix, const std::vector<ResourceId>& localResources,
                                         bool canStoreNegativeValues)
    : _storage(std::make_unique<IntResourceStorage>(prefix, canStoreNegativeValues)),
      _operations(_storage.get()),
      _saverToPrefs(std::make_unique<ResourcesSaver>(prefix, *_storage, *_storage,
                                                     std::vector<ResourceId>(localResources))) {}

}  // namespace game
