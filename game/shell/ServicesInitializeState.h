#pragma once
// Starts the services. Enter, in order: the configuration store's statics; timed lerps
// unpaused; the day's visit recorded; 60 frames per second; "Services initialize"; the
// analytics service, whose answer ("Analytics initialize result is {0}") starts the
// remote-data service, whose answer ("Remote config initialize result is {0}"; on true the
// remote values load, not waited for) leads to GDPRState either way; then the ads service,
// with no callback. A service may answer inside its start call, so the flow can have moved
// on before the ads service starts.

#include "game/foundation/config/IConfigProviderService.h"
#include "game/foundation/remote/IRemoteDataService.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IState.h"

namespace game {

class IAdsService;
class IRemoteAnalyticService;
class IntResourcesService;

class ServicesInitializeState : public AbstractGameState, public IState {
 public:
  static constexpr const char* StateName = "ServicesInitializeState";

  ServicesInitializeState(GameStateMachine& stateMachine, IAdsService& adsService,
                          IRemoteDataService& remoteDataService, IRemoteAnalyticService& remoteAnalyticService,
                          IConfigProviderService& configProviderService, IntResourcesService& resourcesService)
      : AbstractGameState(stateMachine),
        _adsService(&adsService),
        _remoteDataService(&remoteDataService),
        _remoteAnalyticService(&remoteAnalyticService),
        _configProviderService(&configProviderService),
        _resourcesService(&resourcesService) {}

  void Enter() override;
  void Exit() override {}

 private:
  void AnalyticsInitialized(bool result);
  void RemoteInitialized(bool result);

  IAdsService* _adsService;
  IRemoteDataService* _remoteDataService;
  IRemoteAnalyticService* _remoteAnalyticService;
  IConfigProviderService* _configProviderService;
  IntResourcesService* _resourcesService;
};

}  // namespace game
