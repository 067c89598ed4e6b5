#pragma once
// A start-up service whose Initialize does nothing: the services are started by
// ServicesInitializeState. Its two result handlers are not registered anywhere; they log the
// results (and, for a successful remote start, load the remote values).

#include "engine/core/Debug.h"
#include "engine/di/IInitializable.h"
#include "engine/text/Format.h"
#include "game/foundation/remote/IRemoteDataService.h"

namespace game {

class ServicesInitializer : public engine::IInitializable {
 public:
  explicit ServicesInitializer(IRemoteDataService& remoteDataService) : _remoteDataService(&remoteDataService) {}

  void Initialize() override {}

  void RemoteConfigInitialized(bool result) {
    engine::Debug::Log(engine::Format("Remote config initialize result is {0}", result));
    if (result) _remoteDataService->LoadRemoteData(nullptr);
  }
  void AnalyticsInitialized(bool result) {
    engine::Debug::Log(engine::Format("Analytics initialize result is {0}", result));
  }

 private:
  IRemoteDataService* _remoteDataService;
};

}  // namespace game
