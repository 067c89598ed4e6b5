#pragma once
// The provider the services installer binds: the remote settings objects of the configuration
// (ConfigData::RemoteFields()) under the keys of a converter made over all its fields.

#include "game/foundation/remote/BaseRemoteDataProvider.h"

namespace game {

class RemoteDataProvider : public BaseRemoteDataProvider {
 public:
  // Logs "Remote data provider started" once the key table is made.
  RemoteDataProvider(std::string namePrefix, const FieldNameConverter& nameConverter, ConfigList remoteSettings,
                     engine::RemoteConfig& platform);
};

}  // namespace game
