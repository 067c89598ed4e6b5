#pragma once
// The configuration store the game reads: forwards to the configuration list's lookups, and
// logs a lookup that finds nothing.
//
// Constructing it makes it ConfigData::providerService (and sets ConfigData::Resources when a
// resource store is given), so ConfigData::Get works as soon as the configuration service
// exists, before any scene object asks. Destroying it clears the statics it set.

#include "game/foundation/config/IConfigProviderService.h"
#include "game/foundation/config/ISaveLoadConfigService.h"

namespace game {

class IntResourcesService;

class ConfigProviderService : public IConfigProviderService {
 public:
  explicit ConfigProviderService(ISaveLoadConfigService& saveLoadConfigService,
                                 IntResourcesService* resources = nullptr);
  ~ConfigProviderService() override;
  ConfigProviderService(const ConfigProviderService&) = delete;
  ConfigProviderService& operator=(const ConfigProviderService&) = delete;

  void* Find(const std::type_info& type, const std::string* name) override;

 private:
  ISaveLoadConfigService* _saveLoadConfigService;
  IntResourcesService* _resources;
};

}  // namespace game
