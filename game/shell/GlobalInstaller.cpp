/*
 * Binds the game-wide services into the container: resource stores, skills, configuration, scene
 * loading, popups, effects and the unit factory. InstallBindings builds some of them at once and
 * binds the instances, while others get a factory that fetches its dependencies when it is called.
 * The numbered steps share locals, such as the resource store of step 1 that step 5 passes on, so
 * their order matters. Missing configuration does not stop the installation: ConfigField falls
 * back to defaults. Popups and the unit factory are bound only if their objects could be created.
 */
#include "game/shell/GlobalInstaller.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Templates.h"
#include "game/effects/EffectsPoolsManger.h"
#include "game/foundation/config/ConfigData.h"
#include "game/shell/ConfigRecords.h"
#include "game/foundation/config/ConfigProviderService.h"
#include "game/foundation/config/SaveLoadConfigService.h"
#include "game/meta/CashSettings.h"
#include "game/meta/CharacterStatsService.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/InternalStats.h"
#include "game/meta/ResourceServiceType.h"
#include "game/meta/UnitResourcesList.h"
#include "game/shell/ConfigTypes.h"
#include "game/shell/DemoGameProgress.h"
#include "game/shell/RequireService.h"
#include "game/shell/SceneLoader.h"
#include "game/skills/progression/SkillPricesConfiguration.h"
#include "game/skills/progression/SkillsConfiguration.h"
#include "game/skills/progression/SkillsService.h"
#include "game/ui/PopupManager.h"
#include "game/units/PlayerUpgradeHandler.h"
#include "game/assembly/UnitFactory.h"

namespace game {

namespace {

// The first configuration field of exactly type T, or a shared default when the
// configuration has none.
template <class T>
T& ConfigField(ConfigRecords* configData, const char* what) {
  // The match is on the exact type, so a field of a derived type is passed over, and with two
  // fields of the same type the first one wins. A null configuration skips the search and ends at
  // the defaults.
  if (configData)
    for (const ConfigEntry& entry : configData->AllFields())
      if (entry.Holds(typeid(T))) return *static_cast<T*>(entry.object);
  // One object per type T for the whole run, and it is not const, so a change made through one
  // returned reference is seen by every later caller. Being static, it stays valid for bindings
  // that keep its address.
  static T fallback{};
  engine::Debug::LogWarning(std::string("GlobalInstaller: the configuration has no ") + what + "; using its defaults");
  return fallback;
}

}  // namespace

GlobalInstaller::GlobalInstaller() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
  // Both creators are stored as functions and run only in InstallBindings, so Engine::Current()
  // has to be valid then, not while this component is being constructed.
  _popupManager = [](engine::Transform* parent) {
    engine::GameObject* obj = engine::Engine::Current()->CreateGameObject("PopupManager", true, parent);
    obj->AddComponent<PopupManager>();
    return obj;
  };
  _unitFactory = [](engine::Transform* parent) {
    // Made inactive: it is injected before its Awake runs.
    engine::GameObject* obj = engine::Engine::Current()->CreateGameObject("UnitFactory", false, parent);
    obj->AddComponent<UnitFactory>();
    return obj;
  };
}

void GlobalInstaller::InstallBindings(engine::DiContainer& container) {
  using engine::DiContainer;

  // 1 resources
  auto resources = std::make_shared<IntResourcesService>("_GLOBAL_V1", std::vector<ResourceId>{}, false);
  // Filled before it is bound, so whoever resolves this store finds the cash defaults already
  // applied.
  GameResourcesList::InitDefaultResources(resources->ResourceOperations(), ConfigField<CashSettings>(configData, "cash settings"));
  container.Bind<IntResourcesService>().FromInstance(resources).WithId(ResourceServiceType::Resources);

  // 2 internal statistics
  auto internalStats = std::make_shared<IntResourcesService>("INNER_STATS_V1", std::vector<ResourceId>{}, false);
  // GamePreparedState counts its funnel steps with LobbyLoaded and Play from this list.
  for (InternalStats step : {InternalStats::Play, InternalStats::Shop, InternalStats::SkillsShop,
                             InternalStats::SplashScreen, InternalStats::NextButton, InternalStats::LobbyLoaded})
    internalStats->ResourceOperations().TryInitialize(ResourceId(InternalStatsName(step)), 0);
  // Four stores of the same type are bound in this method, under the ids Resources, InternalStats,
  // Stats and Skills. A lookup has to name the id to get the right one.
  container.Bind<IntResourcesService>().FromInstance(internalStats).WithId(ResourceServiceType::InternalStats);

  // 3 stats: the hero's rank and level start from 1 at every start
  auto stats = std::make_shared<IntResourcesService>("_STATS_V1", std::vector<ResourceId>{}, false);
  // Set is used here, unlike TryInitialize for the statistics, so the six values are written on
  // each installation: rank and level 1, the other four 0.
  IResourceOperations<int>& statOps = stats->ResourceOperations();
  statOps.Set(UnitResourcesList::unitRank, 1);
  statOps.Set(UnitResourcesList::unitLevel, 1);
  statOps.Set(UnitResourcesList::armor, 0);
  statOps.Set(UnitResourcesList::damage, 0);
  statOps.Set(UnitResourcesList::attackPower, 0);
  statOps.Set(UnitResourcesList::health, 0);
  container.Bind<IntResourcesService>().FromInstance(stats).WithId(ResourceServiceType::Stats);
  // Binds the address of a member, so this installer must outlive whatever resolves the characters
  // configuration.
  container.Bind<CharactersConfiguration>().FromInstance(&_charactersConfiguration);
  container.Bind<CharacterStatsService>().FromFactory([](DiContainer& c) {
    return std::make_shared<CharacterStatsService>(RequireService<IntResourcesService>(c, ResourceServiceType::Stats),
                                                   RequireService<CharactersConfiguration>(c));
  });

  // 4 skills
  auto skills = std::make_shared<IntResourcesService>("_SKILLS_V1", std::vector<ResourceId>{}, true);
  container.Bind<IntResourcesService>().FromInstance(skills).WithId(ResourceServiceType::Skills);
  container.Bind<SkillsConfiguration>().FromInstance(&ConfigField<SkillsConfiguration>(configData, "skills configuration"));
  // The address is captured by the factory below and points into the configuration or at the
  // static default, so the configuration has to live as long as the skills service.
  const SkillPricesConfiguration* skillPrices = &ConfigField<SkillPricesConfiguration>(configData, "skill prices");
  // Skill levels and the currency store are separate: the Skills store is passed as a service, the
  // Resources store only through its operations.
  container.Bind<SkillsService>().FromFactory([skillPrices](DiContainer& c) {
    return std::make_shared<SkillsService>(
        RequireService<IntResourcesService>(c, ResourceServiceType::Skills), RequireService<SkillsConfiguration>(c),
        skillPrices, &RequireService<IntResourcesService>(c, ResourceServiceType::Resources).ResourceOperations());
  });

  // 5 configuration
  auto allFields = std::make_shared<ConfigList>(configData ? configData->AllFields() : ConfigList{});
  container.Bind<ConfigList>().FromInstance(allFields).WithId(ConfigTypes::All);
  auto saveLoad = std::make_shared<SaveLoadConfigService>(*allFields);
  container.Bind<ISaveLoadConfigService>().FromInstance(saveLoad);
  // The provider receives a reference to the save and load service and a bare pointer to the
  // resource store; the shared pointers to both were handed to the container before this line.
  container.Bind<IConfigProviderService>().FromInstance(std::make_shared<ConfigProviderService>(*saveLoad, resources.get()));

  // 6 scene loader
  container.Bind<SceneLoader>().FromFactory(
      [](DiContainer& c) { return std::make_shared<SceneLoader>(RequireService<IRoutineRunner>(c)); });

  // 7 popups
  if (_popupManager)
    if (engine::GameObject* popups = _popupManager(&transform()))
      if (PopupManager* manager = popups->GetComponent<PopupManager>()) {
        // Injected before it is bound, so nobody can resolve a popup manager that has not received
        // its own services.
        container.InjectGameObject(*popups);
        container.Bind<PopupManager>().FromInstance(manager);
      }

  // 8 effects
  auto effects = std::make_shared<EffectsDictionaryStorage>();
  // Loading comes before RegisterTemplates, so the dictionary is filled when its templates are
  // registered.
  effects->Load(EffectsDictionaryStorage::DefaultContentPath());
  effects->RegisterTemplates(engine::TemplateRegistry::Of(gameObject().engine()));
  container.Bind<EffectsDictionaryStorage>().FromInstance(effects);
  container.Bind<EffectsPoolsManger>().FromFactory(
      [](DiContainer& c) { return std::make_shared<EffectsPoolsManger>(RequireService<EffectsDictionaryStorage>(c)); });

  // 9 unit factory
  if (_unitFactory)
    if (engine::GameObject* factoryObject = _unitFactory(nullptr))
      if (UnitFactory* factory = factoryObject->GetComponent<UnitFactory>()) {
        // Created without a parent and kept across scene loads, because states that build later
        // levels still ask for this factory.
        factoryObject->engine().DontDestroyOnLoad(factoryObject);
        container.InjectGameObject(*factoryObject);
        // Activated only after the injection above, as its Awake may rely on the injected
        // services; swapping the two would run Awake too early.
        factoryObject->SetActive(true);
        container.Bind<UnitFactory>().FromInstance(factory);
      }

  // 10 upgrade handler
  container.Bind<PlayerUpgradeHandler>();

  // 11 demo progress
  container.Bind<IDemoGameProgress>().FromInstance(std::make_shared<DemoGameProgress>(completeDemo));
}

}  // namespace game
