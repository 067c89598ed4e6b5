/*
 * Fills the container with the analytics, remote-data, ads and review services, mostly as
 * factories that look up their dependencies in the container when they run. The factories capture
 * copies of the installer's session, pointers and timeout, so these fields must be set before
 * InstallBindings; a later change does not reach them. Some factories need types bound further
 * down, so none of those may run until the bindings are complete. Only the "ADS" object is created
 * and injected during the install itself.
 */
#include "game/shell/ServicesInstaller.h"

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "game/foundation/config/ConfigData.h"
#include "game/shell/ConfigRecords.h"
#include "game/foundation/remote/FieldNameConverter.h"
#include "game/foundation/config/ISaveLoadConfigService.h"
#include "game/foundation/remote/MockRemoteDataService.h"
#include "game/foundation/remote/RemoteDataProvider.h"
#include "game/foundation/remote/RemoteDataService.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/ResourceServiceType.h"
#include "game/services/ADS.h"
#include "game/services/AdsService.h"
#include "game/services/AndroidReviewService.h"
#include "game/services/Analytics.h"
#include "game/services/MockAdsProvider.h"
#include "game/services/RateGameService.h"
#include "game/services/RemoteAnalyticService.h"
#include "game/services/VarkonAnalyticProvider.h"
#include "game/shell/ConfigTypes.h"
#include "game/shell/RequireService.h"
#include "game/shell/ServicesInitializer.h"

namespace game {

namespace {

// Returns the first field of the configuration that holds an AdsData, or null when there is no
// configuration or no such field. The result points at the configuration's own object, not a copy,
// so values written there later are seen through it. The Holds check is what makes the cast from
// the entry's object pointer valid.
AdsData* ConfiguredAdsData(ConfigRecords* configData) {
  if (!configData) return nullptr;
  for (const ConfigEntry& entry : configData->AllFields())
    if (entry.Holds(typeid(AdsData))) return static_cast<AdsData*>(entry.object);
  return nullptr;
}

}  // namespace

void ServicesInstaller::InstallBindings(engine::DiContainer& container) {
  using engine::DiContainer;
  // Both checks only log, and the install goes on with the null pointers. A null platform turns
  // into an exception once a factory that needs it runs.
  if (!analyticsSdk) engine::Debug::LogError("ServicesInstaller: no analytics SDK is set; events are dropped");
  if (!remoteConfigPlatform) engine::Debug::LogError("ServicesInstaller: no remote-configuration platform is set");

  // 1 routine runner
  container.Bind<IRoutineRunner>().FromInstance(static_cast<IRoutineRunner*>(this));

  // 2 analytics
  container.Bind<IAnalyticProvider>().FromFactory([session = session](DiContainer& c) {
    auto provider = std::make_shared<VarkonAnalyticProvider>();
    // Construct hands over the dependencies after creation, so it has to run before the provider
    // is returned to whoever asked for it.
    provider->Construct(c.Resolve<IntResourcesService>(ResourceServiceType::Resources), session);
    return provider;
  });
  // IRemoteDataService is bound only in step 4, so this factory must not run before that step.
  container.Bind<IRemoteAnalyticService>().FromFactory([sdk = analyticsSdk](DiContainer& c) {
    return std::make_shared<RemoteAnalyticService>(c.Resolve<IRemoteDataService>(), sdk);
  });
  container.Bind<Analytics>().FromFactory([sdk = analyticsSdk, fps = fpsMonitor](DiContainer& c) {
    auto analytics = std::make_shared<Analytics>();
    // The first two arguments have the same type and differ only by id: swapping Resources and
    // InternalStats would still compile but exchange the two stores.
    analytics->Construct(c.Resolve<IntResourcesService>(ResourceServiceType::Resources),
                         c.Resolve<IntResourcesService>(ResourceServiceType::InternalStats),
                         c.Resolve<IRemoteAnalyticService>(), c.Resolve<IAnalyticProvider>(), sdk, fps);
    return analytics;
  });

  // 3 remote settings list and the key names
  auto remoteSettings = std::make_shared<ConfigList>(configData ? configData->RemoteFields() : ConfigList{});
  // Without a configuration the list is bound empty rather than left out, so the remote data
  // provider's lookup by this id still finds one.
  container.Bind<ConfigList>().FromInstance(remoteSettings).WithId(ConfigTypes::Remote);
  auto converter =
      std::make_shared<FieldNameConverter>(configData ? configData->AllFields() : ConfigList{});
  container.Bind<FieldNameConverter>().FromInstance(converter);

  // 4 remote data
  container.BindInstance<std::string>(FieldNameConverter::PrefixName).WithId("RemoteConfigName");
  // A local copy lets the factories below capture the pointer by value instead of capturing the
  // installer.
  engine::RemoteConfig* platform = remoteConfigPlatform;
  container.Bind<IRemoteDataProvider>().FromFactory([platform](DiContainer& c) -> std::shared_ptr<RemoteDataProvider> {
    // Thrown before the dereference in the return below. The throw comes when the factory runs, so
    // binding without a platform still succeeds.
    if (!platform) throw std::runtime_error("no remote-configuration platform");
    return std::make_shared<RemoteDataProvider>(RequireService<std::string>(c, "RemoteConfigName"),
                                                RequireService<FieldNameConverter>(c),
                                                RequireService<ConfigList>(c, ConfigTypes::Remote), *platform);
  });
  if (BuildLoadRemoteData) {
    container.Bind<IRemoteDataService>().FromFactory(
        [platform, timeout = dependencyTimeoutSeconds](DiContainer& c) -> std::shared_ptr<RemoteDataService> {
          if (!platform) throw std::runtime_error("no remote-configuration platform");
          return std::make_shared<RemoteDataService>(RequireService<IRemoteDataProvider>(c),
                                                     c.Resolve<ISaveLoadConfigService>(), *platform, timeout);
        });
  } else {
    container.Bind<IRemoteDataService>().To<MockRemoteDataService>();
  }

  // 5 ads
  AdsData* ads = isTestAds ? &TestAdsData : ConfiguredAdsData(configData);
  // Reached with null only when isTestAds is off and the configuration has no AdsData, because the
  // address of TestAdsData is never null. In both installer cases the pointer refers to a member
  // of this component, which must outlive its users.
  if (!ads) ads = &adsData;
  container.Bind<AdsData>().FromInstance(ads);
  container.BindInstance<bool>(isTestAds).WithId("IsTestAds");
  if (adsProvider)
    container.Bind<IAdsProvider>().FromInstance(adsProvider);
  else
    container.Bind<IAdsProvider>().FromFactory(
        [](DiContainer& c) { return std::make_shared<MockAdsProvider>(true, RequireService<AdsData>(c)); });
  container.Bind<IAdsService>().FromFactory([](DiContainer& c) {
    return std::make_shared<AdsService>(RequireService<AdsData>(c), RequireService<IAdsProvider>(c));
  });
  // The holder is created inactive so that ADS gets its dependencies before SetActive(true) brings
  // it to life; activating it first would start it without them. Injection happens at this point
  // of the install, so it can draw on the ads bindings above but not on those of steps 6 and 7.
  engine::GameObject* adsHolder = gameObject().engine().CreateGameObject("ADS", false);
  adsHolder->AddComponent<ADS>();
  container.InjectGameObject(*adsHolder);
  adsHolder->SetActive(true);

  // 6 review and rate-us
  container.Bind<IReviewService>().To<AndroidReviewService>();
  container.Bind<IRateGameService>().FromFactory([](DiContainer& c) {
    return std::make_shared<RateGameService>(RequireService<IntResourcesService>(c, ResourceServiceType::Resources),
                                             RequireService<IReviewService>(c));
  });

  // 7 services initializer
  container.Bind<ServicesInitializer>().FromFactory(
      [](DiContainer& c) { return std::make_shared<ServicesInitializer>(RequireService<IRemoteDataService>(c)); });
}

}  // namespace game
