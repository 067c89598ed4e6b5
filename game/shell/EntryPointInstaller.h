#pragma once
// The installer of the game's entry point, run once per run in a container under the
// project-wide one. Binds, in this order (every binding a single instance):
//  1 IGameBordersService -> GameBordersService;
//  2 the level providers: the levels generator configuration, ILevelSchemeProvider,
//    ILevelsStructureProvider, AvailableUnitsPool as IAvailableUnits, StoredUnits
//    ("storedUnitsForCurrentLevel") as IStoredUnits, NewEnemiesResearcher as
//    INewEnemiesResearcher, ILevelsGenerator, ICurrentLevelService;
//  3 the meta games: MetaScreensStatistic, IMetaGamesFactory, IShowMetaConditions,
//    IMetaGames;
//  4 the entry point: IGameStatesFactory -> GameStatesFactory (with the construction recipe
//    of every game state), GameStateMachine, and Game, whose Initialize enters the first
//    state when the container starts;
//  5 IContinueService -> ContinueService.

#include "engine/di/Installer.h"
#include "game/levels/LevelsGeneratorConfig.h"

namespace game {

class EntryPointInstaller : public engine::Installer {
 public:
  LevelsGeneratorConfig levelsGeneratorConfig;

  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game
