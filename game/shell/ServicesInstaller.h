#pragma once
// The second project-wide installer; its object hosts the routines of the game flow and of
// the scene loader. Binds, in this order (every binding a single instance):
//  1 itself as IRoutineRunner;
//  2 analytics: IAnalyticProvider -> VarkonAnalyticProvider, IRemoteAnalyticService ->
//    RemoteAnalyticService, Analytics (over the platform's analytics SDK and frame-rate
//    monitor given here);
//  3 the remote-configurable settings (id Remote) and a FieldNameConverter over every field;
//  4 "v2_" under "RemoteConfigName", IRemoteDataProvider -> RemoteDataProvider, and
//    IRemoteDataService -> RemoteDataService when BuildLoadRemoteData, else
//    MockRemoteDataService;
//  5 the ads settings (TestAdsData when isTestAds, else the configuration's own AdsData, so
//    remote ads settings apply; this installer's AdsData when the configuration has none),
//    isTestAds under "IsTestAds", the ads provider (the given one, else one whose ads always
//    succeed), AdsService as IAdsService, and the
//    persistent object "ADS" with its ADS component;
//  6 IReviewService -> AndroidReviewService, IRateGameService -> RateGameService;
//  7 ServicesInitializer.
// The platform pieces (analytics SDK, frame-rate monitor, remote-configuration platform) are
// set on the installer before it runs; an installer without them logs an error for each.

#include "engine/di/Installer.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/FpsMonitor.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/SessionInfo.h"
#include "engine/scene/Component.h"
#include "game/foundation/routines/IRoutineRunner.h"
#include "game/services/AdsData.h"
#include "game/services/IAdsProvider.h"

namespace game {

class ConfigRecords;

class ServicesInstaller : public engine::Component, public engine::Installer, public IRoutineRunner {
 public:
  static constexpr double DefaultDependencyTimeoutSeconds = 10;

  ServicesInstaller() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  ConfigRecords* configData = nullptr;
  bool BuildLoadRemoteData = false;
  bool EditorLoadRemoteData = false;  // kept with the content; read by no build
  bool isTestAds = false;
  AdsData adsData;
  AdsData TestAdsData;

  engine::IAnalyticsSink* analyticsSdk = nullptr;
  const engine::IFpsMonitor* fpsMonitor = nullptr;
  engine::RemoteConfig* remoteConfigPlatform = nullptr;
  // The ads network; none: a provider whose ads always succeed.
  IAdsProvider* adsProvider = nullptr;
  engine::SessionInfo session;
  double dependencyTimeoutSeconds = DefaultDependencyTimeoutSeconds;

  void InstallBindings(engine::DiContainer& container) override;

  engine::RoutineHandle StartRoutine(engine::Routine routine) override { return StartCoroutine(std::move(routine)); }
  void StopRoutine(engine::RoutineHandle routine) override { StopCoroutine(routine); }
};

}  // namespace game
