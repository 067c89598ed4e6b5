#pragma once
// Lookups of the game's configuration records from anywhere: `ConfigData::Get<Settings>()`.
// The records themselves (one field per settings object, each with its content file) are the
// configuration list the game's start-up makes (game/shell/ConfigRecords.h); the game states
// reach the same store through their configuration provider. Remote configuration changes
// those objects in place, so a later lookup sees the remote values.
//
// Lookups: Get<T>() is the first record whose object is exactly of type T (a base class finds
// nothing); a second record of the same type is reachable only by name, Get<T>(name). Both ask
// the static providerService, which the configuration service sets when it is constructed;
// before that, and for a lookup that finds nothing, they log an error and return null.

#include <cstddef>
#include <string>
#include <typeinfo>

#include "game/foundation/config/IConfigProviderService.h"

namespace game {

class IntResourcesService;

class ConfigData {
 public:
  ConfigData() = delete;

  // Set when the configuration service is constructed (ConfigProviderService).
  static inline IConfigProviderService* providerService = nullptr;
  // The global resource store; set with the configuration service.
  static inline IntResourcesService* Resources = nullptr;

  template <class T>
  static T* Get() {
    if (!providerService) return NoProvider(typeid(T), nullptr);
    return providerService->Get<T>();
  }
  template <class T>
  static T* Get(const std::string& name) {
    if (!providerService) return NoProvider(typeid(T), &name);
    return providerService->Get<T>(name);
  }
  // The record, or (when the lookup finds nothing, which is logged) a default-constructed T.
  template <class T>
  static const T& GetOrDefault() {
    if (T* found = Get<T>()) return *found;
    return Fallback<T>();
  }
  template <class T>
  static const T& GetOrDefault(const std::string& name) {
    if (T* found = Get<T>(name)) return *found;
    return Fallback<T>();
  }

 private:
  // Defined with the configuration service (ConfigProviderService.cpp).
  static std::nullptr_t NoProvider(const std::type_info& type, const std::string* name);
  template <class T>
  static const T& Fallback() {
    static const T fallback{};
    return fallback;
  }
};

}  // namespace game
