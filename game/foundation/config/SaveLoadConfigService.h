#pragma once
// The configuration list the global installer makes from ConfigData's fields, with the
// lookups of ISaveLoadConfigService.

#include "game/foundation/config/ISaveLoadConfigService.h"

namespace game {

class SaveLoadConfigService : public ISaveLoadConfigService {
 public:
  explicit SaveLoadConfigService(ConfigList configs) : _configs(std::move(configs)) {}

  const ConfigList& Configs() const override { return _configs; }
  void* Find(const std::type_info& type, const std::string* name) const override;
  void Save(ConfigEntry entry) override;
  using ISaveLoadConfigService::Save;

 private:
  ConfigList _configs;
};

}  // namespace game
