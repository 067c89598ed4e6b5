/*
 * Connects the static ConfigData lookups to a configuration list. Constructing the service
 * publishes it in ConfigData, and Find then passes each lookup to the list and logs the ones that
 * come back null. The list and the resource store are borrowed, so the list must outlive the
 * service.
 */
#include "game/foundation/config/ConfigProviderService.h"

#include "engine/core/Debug.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/utility/TypeName.h"

namespace game {

std::nullptr_t ConfigData::NoProvider(const std::type_info& type, const std::string* name) {
  std::string what = FullTypeName(type);
  if (name) what += " named \"" + *name + "\"";
  engine::Debug::LogError("ConfigData::Get(" + what + ") before the configuration service exists");
  return nullptr;
}

ConfigProviderService::ConfigProviderService(ISaveLoadConfigService& saveLoadConfigService,
                                             IntResourcesService* resources)
    : _saveLoadConfigService(&saveLoadConfigService), _resources(resources) {
  ConfigData::providerService = this;
  // Without a resource store, the one already published stays in place.
  if (resources) ConfigData::Resources = resources;
}

ConfigProviderService::~ConfigProviderService() {
  // Cleared only while it still points here: if service B was constructed after A, destroying A
  // leaves B published.
  if (ConfigData::providerService == this) ConfigData::providerService = nullptr;
  if (_resources && ConfigData::Resources == _resources) ConfigData::Resources = nullptr;
}

void* ConfigProviderService::Find(const std::type_info& type, const std::string* name) {
  void* found = _saveLoadConfigService->Find(type, name);
  if (!found) {
    if (name) {
      engine::Debug::LogError("Configuration has no record of type " + FullTypeName(type) + " named \"" + *name + "\"");
    } else {
      engine::Debug::LogError("Configuration has no record of type " + FullTypeName(type));
    }
  }
  return found;
}

}  // namespace game
