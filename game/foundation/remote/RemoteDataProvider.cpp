/*
 * Passes its arguments on to the base class, whose constructor builds and logs the key table
 * before the start message is logged here.
 */
#include "game/foundation/remote/RemoteDataProvider.h"

#include "engine/core/Debug.h"

namespace game {

RemoteDataProvider::RemoteDataProvider(std::string namePrefix, const FieldNameConverter& nameConverter,
                                       ConfigList remoteSettings, engine::RemoteConfig& platform)
    : BaseRemoteDataProvider(std::move(namePrefix), nameConverter, std::move(remoteSettings), platform) {
  engine::Debug::Log("Remote data provider started");
}

}  // namespace game
