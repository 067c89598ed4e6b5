/*
 * Wires the level, meta game and state machine services into one container. Most bindings are
 * factories that fetch their dependencies from the container they are given, so constructor
 * arguments are spelled out here and a new dependency has to be added to its lambda. The level
 * services all draw on one LevelsGeneratorConfig, and the chain ends in Game, which pulls in the
 * state machine and its states factory.
 */
#include "game/shell/EntryPointInstaller.h"

#include <memory>

#include "engine/di/DiContainer.h"
#include "game/levels/AvailableUnitsPool.h"
#include "game/levels/CurrentLevelService.h"
#include "game/levels/LevelSchemeProvider.h"
#include "game/levels/LevelsGenerator.h"
#include "game/levels/LevelsStructureProvider.h"
#include "game/levels/NewEnemiesResearcher.h"
#include "game/levels/StoredUnits.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/MetaGames.h"
#include "game/meta/MetaGamesFactory.h"
#include "game/meta/MetaScreensStatistic.h"
#include "game/meta/ResourceServiceType.h"
#include "game/meta/ShowMetaConditions.h"
#include "game/services/IAdsService.h"
#include "game/shell/ContinueService.h"
#include "game/shell/Game.h"
#include "game/shell/GameBordersService.h"
#include "game/shell/GameStateRecipes.h"
#include "game/shell/GameStatesFactory.h"
#include "game/shell/RequireService.h"

namespace game {

// IRoutineRunner, IConfigProviderService, IAdsService and the IntResourcesService under the
// Resources id are required below but have no Bind call in this method, so the container must be
// able to find them elsewhere, such as in the enclosing one.
void EntryPointInstaller::InstallBindings(engine::DiContainer& container) {
  using engine::DiContainer;

  // 1 borders
  container.Bind<IGameBordersService>().To<GameBordersService>();

  // 2 level providers
  container.Bind<LevelsGeneratorConfig>().FromInstance(&levelsGeneratorConfig);
  // The configuration bound just above is the address of this installer's own member, so the
  // installer has to outlive its use by these factories. The scheme and structure providers are
  // built from the same Levels.
  container.Bind<ILevelSchemeProvider>().FromFactory([](DiContainer& c) {
    return std::make_shared<LevelSchemeProvider>(RequireService<LevelsGeneratorConfig>(c).Levels);
  });
  container.Bind<ILevelsStructureProvider>().FromFactory([](DiContainer& c) {
    return std::make_shared<LevelsStructureProvider>(RequireService<LevelsGeneratorConfig>(c).Levels);
  });
  // The pool takes the full Units list as well as the base units; StoredUnits below gets the same
  // full list.
  container.Bind<IAvailableUnits>().FromFactory([](DiContainer& c) {
    const LevelsGeneratorConfig& config = RequireService<LevelsGeneratorConfig>(c);
    return std::make_shared<AvailableUnitsPool>(config.Units, config.BaseAvailableUnits.Units);
  });
  container.Bind<IStoredUnits>().FromFactory([](DiContainer& c) {
    return std::make_shared<StoredUnits>("storedUnitsForCurrentLevel", RequireService<LevelsGeneratorConfig>(c).Units);
  });
  // Shares the stored and available units with the levels generator below, since each of these
  // bindings is a single instance.
  container.Bind<INewEnemiesResearcher>().FromFactory([](DiContainer& c) {
    return std::make_shared<NewEnemiesResearcher>(RequireService<IStoredUnits>(c), RequireService<IAvailableUnits>(c),
                                                  RequireService<LevelsGeneratorConfig>(c).NewEnemiesConditions);
  });
  container.Bind<ILevelsGenerator>().FromFactory([](DiContainer& c) {
    const LevelsGeneratorConfig& config = RequireService<LevelsGeneratorConfig>(c);
    return std::make_shared<LevelsGenerator>(RequireService<ILevelsStructureProvider>(c),
                                             RequireService<ILevelSchemeProvider>(c), RequireService<IAvailableUnits>(c),
                                             RequireService<IStoredUnits>(c), config.BaseAvailableUnits.Units,
                                             nullptr, config.Levels.EnableDebug);
  });
  // The id picks one IntResourcesService; the state machine asks for the same one, so both work on
  // the same resources.
  container.Bind<ICurrentLevelService>().FromFactory([](DiContainer& c) {
    return std::make_shared<CurrentLevelService>(RequireService<ILevelsGenerator>(c),
                                                 RequireService<IntResourcesService>(c, ResourceServiceType::Resources));
  });

  // 3 meta games
  container.Bind<MetaScreensStatistic>();
  container.Bind<IMetaGamesFactory>().To<MetaGamesFactory>();
  container.Bind<IShowMetaConditions>().To<ShowMetaConditions>();
  container.Bind<IMetaGames>().FromFactory([](DiContainer& c) {
    return std::make_shared<MetaGames>(RequireService<IMetaGamesFactory>(c), RequireService<IShowMetaConditions>(c));
  });

  // 4 entry point
  GameStateRecipes::Register(container);
  // The states factory receives the container itself, not ready-made states, so a state's
  // dependencies can be looked up when it is built. That lets IContinueService be bound further
  // down although ContinueGameState needs it.
  container.Bind<IGameStatesFactory>().FromFactory([](DiContainer& c) { return std::make_shared<GameStatesFactory>(c); });
  container.Bind<GameStateMachine>().FromFactory([](DiContainer& c) {
    return std::make_shared<GameStateMachine>(
        RequireService<IGameStatesFactory>(c), RequireService<IRoutineRunner>(c),
        RequireService<IntResourcesService>(c, ResourceServiceType::Resources), RequireService<IConfigProviderService>(c));
  });
  // Resolving Game builds the state machine, which in turn builds the states factory, so a missing
  // dependency of any of them shows up here.
  container.Bind<Game>().FromFactory([](DiContainer& c) { return std::make_shared<Game>(RequireService<GameStateMachine>(c)); });

  // 5 continue
  container.Bind<IContinueService>().FromFactory(
      [](DiContainer& c) { return std::make_shared<ContinueService>(RequireService<IAdsService>(c)); });
}

}  // namespace game
