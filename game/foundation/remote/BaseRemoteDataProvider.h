#pragma once
// Maps remote keys to settings objects and applies the platform's values to them.
//
// Key table, fixed at construction, in the order of `settings`: each object's key is the
// converter's name for the object's exact run-time type (so an object whose type is not the
// declared type of a configuration field gets "none"); an object without the tunable interface
// is skipped; the first object of a key wins ("Try add to remote config key: " + key is logged
// when it is added) and a later one with the same key is dropped. Construction then logs each
// key with its settings' current JSON.
//
// RemoteDataLoaded(): logs the platform's table (ToString), then, for each key in order that
// the platform has, hands its string value to the settings' ParseData (all or nothing per
// object; a key the platform lacks leaves its object as it is). An error on one key is logged
// and the next key follows.
//
// Every settings JSON or remote value that goes into the log passes engine::RedactSecrets.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/RemoteConfig.h"
#include "game/foundation/config/ConfigEntry.h"
#include "game/foundation/remote/FieldNameConverter.h"
#include "game/foundation/remote/IRemoteDataProvider.h"
#include "game/foundation/config/ITunableSettings.h"

namespace game {

class BaseRemoteDataProvider : public IRemoteDataProvider {
 public:
  BaseRemoteDataProvider(std::string namePrefix, const FieldNameConverter& nameConverter, ConfigList settings,
                         engine::RemoteConfig& platform);

  std::vector<std::pair<std::string, std::string>> GetRemoteData() const override;
  void RemoteDataLoaded() override;

  // "Key\t\tValue" and then one line per platform key: key, two tabs, its value (redacted).
  std::string ToString() const;

  const std::vector<std::pair<std::string, ITunableSettings*>>& Configurations() const { return _configurations; }

 protected:
  std::string _namePrefix;  // kept; keys always start with FieldNameConverter::PrefixName
  FieldNameConverter _nameConverter;
  ConfigList _settings;
  std::vector<std::pair<std::string, ITunableSettings*>> _configurations;
  engine::RemoteConfig* _platform;
};

}  // namespace game
