/*
 * Starts the services as a chain of callbacks rather than in one pass: Enter starts analytics, its
 * answer starts remote data, and that answer changes the state. Neither result stops the chain,
 * since a false one still moves it on.
 */
#include "game/shell/ServicesInitializeState.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/time/DailyVisit.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/services/IAdsService.h"
#include "game/services/IRemoteAnalyticService.h"
#include "game/shell/GDPRState.h"
#include "game/shell/GameStateMachine.h"

namespace game {

void ServicesInitializeState::Enter() {
  // The statics are set before a service starts, because an answer given inside Initialize runs
  // the rest of the chain, up to GDPRState, before that call returns.
  ConfigData::providerService = _configProviderService;
  ConfigData::Resources = _resourcesService;
  RoutineExtension::IsPaused = false;
  DailyVisit::SessionStarted();
  // The desktop has no screen sleep to hold off; the frame rate is the engine's.
  engine::Time::setTargetFrameRate(60);
  engine::Debug::Log("Services initialize");
  _remoteAnalyticService->Initialize(WhileActive<bool>([this](bool result) { AnalyticsInitialized(result); }));
  _adsService->Initialize(nullptr);
}

void ServicesInitializeState::AnalyticsInitialized(bool result) {
  engine::Debug::Log(engine::Format("Analytics initialize result is {0}", result));
  _remoteDataService->Initialize(WhileActive<bool>([this](bool remote) { RemoteInitialized(remote); }));
}

void ServicesInitializeState::RemoteInitialized(bool result) {
  engine::Debug::Log(engine::Format("Remote config initialize result is {0}", result));
  // Requested before the state change; the null callback means nothing here learns when the values
  // arrive.
  if (result) _remoteDataService->LoadRemoteData(nullptr);
  stateMachine.Enter<GDPRState>();
}

}  // namespace game
