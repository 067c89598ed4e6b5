/*
 * Tells the container how to build each state of the game flow. Register only stores lambdas; a
 * lambda runs when the state machine asks its factory for that state, and it then looks up the
 * machine and the services through RequireService. So the services need not be bound yet when
 * Register is called, but they must be by the time their state is entered. A new state needs a
 * recipe here as well as its class, or the machine cannot make it and the transition ends with the
 * old state already exited.
 */
#include "game/shell/GameStateRecipes.h"

#include <memory>

#include "engine/di/DiContainer.h"
#include "game/foundation/config/IConfigProviderService.h"
#include "game/foundation/remote/IRemoteDataService.h"
#include "game/foundation/routines/IRoutineRunner.h"
#include "game/levels/IAvailableUnits.h"
#include "game/levels/ICurrentLevelService.h"
#include "game/levels/INewEnemiesResearcher.h"
#include "game/meta/IMetaGames.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/ResourceServiceType.h"
#include "game/services/IAdsService.h"
#include "game/services/IRateGameService.h"
#include "game/services/IRemoteAnalyticService.h"
#include "game/shell/BootstrapState.h"
#include "game/shell/BuildDemoState.h"
#include "game/shell/BuildGameState.h"
#include "game/shell/ContinueGameState.h"
#include "game/shell/GDPRState.h"
#include "game/shell/GameCompleteState.h"
#include "game/shell/GameLoopState.h"
#include "game/shell/GamePreparedState.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/IContinueService.h"
#include "game/shell/IDemoGameProgress.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/shell/LoadDemoLevelState.h"
#include "game/shell/LoadLevelState.h"
#include "game/shell/MetaAfterLevelState.h"
#include "game/shell/PreloadedState.h"
#include "game/shell/RequestNextLevelState.h"
#include "game/shell/RequireService.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/ServicesInitializeState.h"
#include "game/skills/progression/SkillsService.h"
#include "game/assembly/UnitFactory.h"

namespace game {

// The recipes capture nothing from this call but the small machine lambda, which is copied into
// each of them. The container reference is not captured; each recipe uses the one it is handed.
void GameStateRecipes::Register(engine::DiContainer& container) {
  using engine::DiContainer;
  // The return type is spelled out because a lambda would otherwise deduce a plain
  // GameStateMachine and try to copy it, which the class forbids.
  const auto machine = [](DiContainer& c) -> GameStateMachine& { return RequireService<GameStateMachine>(c); };

  // Each call makes a fresh object, so flags such as GameLoopState's _leaving start out false on
  // every entry and need no reset.
  container.RegisterFactory<BootstrapState>(
      [machine](DiContainer& c) { return std::make_unique<BootstrapState>(machine(c)); });
  container.RegisterFactory<ServicesInitializeState>([machine](DiContainer& c) {
    // IntResourcesService is bound several times under different ids, so the id is part of the
    // lookup; Resources picks the one that also receives the cash defaults. When several services
    // are missing, C++ does not fix which argument is evaluated first, so the error may name any
    // one of them.
    return std::make_unique<ServicesInitializeState>(
        machine(c), RequireService<IAdsService>(c), RequireService<IRemoteDataService>(c),
        RequireService<IRemoteAnalyticService>(c), RequireService<IConfigProviderService>(c),
        RequireService<IntResourcesService>(c, ResourceServiceType::Resources));
  });
  container.RegisterFactory<GDPRState>(
      [machine](DiContainer& c) { return std::make_unique<GDPRState>(machine(c), RequireService<SceneLoader>(c)); });
  container.RegisterFactory<PreloadedState>([machine](DiContainer& c) {
    return std::make_unique<PreloadedState>(machine(c), RequireService<SceneLoader>(c),
                                            RequireService<IDemoGameProgress>(c), RequireService<IRoutineRunner>(c));
  });
  // Takes the current level service beside the scene loader; the demo counterpart further down
  // does without it.
  container.RegisterFactory<LoadLevelState>([machine](DiContainer& c) {
    return std::make_unique<LoadLevelState>(machine(c), RequireService<SceneLoader>(c),
                                            RequireService<ICurrentLevelService>(c));
  });
  // UnitFactory is a scene object that GlobalInstaller binds only if it could be created, so
  // without it this recipe fails, as do those of GamePreparedState and BuildDemoState.
  container.RegisterFactory<BuildGameState>([machine](DiContainer& c) {
    return std::make_unique<BuildGameState>(machine(c), RequireService<ICurrentLevelService>(c),
                                            RequireService<IGameBordersService>(c), RequireService<UnitFactory>(c));
  });
  // The arguments follow the constructor's order. Their types differ, so changing one side without
  // the other shows up when compiling.
  container.RegisterFactory<GamePreparedState>([machine](DiContainer& c) {
    return std::make_unique<GamePreparedState>(machine(c), RequireService<IRateGameService>(c),
                                               RequireService<INewEnemiesResearcher>(c),
                                               RequireService<IAvailableUnits>(c), RequireService<SkillsService>(c),
                                               RequireService<IMetaGames>(c), RequireService<UnitFactory>(c));
  });
  // Needs only the machine, because the level and the hero arrive with the payload of Enter.
  container.RegisterFactory<GameLoopState>(
      [machine](DiContainer& c) { return std::make_unique<GameLoopState>(machine(c)); });
  // GameLoopState enters this one when the hero dies.
  container.RegisterFactory<ContinueGameState>([machine](DiContainer& c) {
    return std::make_unique<ContinueGameState>(machine(c), RequireService<IContinueService>(c),
                                               RequireService<IRoutineRunner>(c), RequireService<IAdsService>(c));
  });
  // Entered from GameLoopState when the level is complete. It takes the same SkillsService and
  // INewEnemiesResearcher bindings as the lobby.
  container.RegisterFactory<GameCompleteState>([machine](DiContainer& c) {
    return std::make_unique<GameCompleteState>(machine(c), RequireService<SkillsService>(c),
                                               RequireService<INewEnemiesResearcher>(c),
                                               RequireService<IRoutineRunner>(c));
  });
  // The same types are asked for by the lobby, apart from the ads service here.
  container.RegisterFactory<MetaAfterLevelState>([machine](DiContainer& c) {
    return std::make_unique<MetaAfterLevelState>(machine(c), RequireService<IMetaGames>(c),
                                                 RequireService<IAdsService>(c),
                                                 RequireService<INewEnemiesResearcher>(c),
                                                 RequireService<SkillsService>(c), RequireService<IRateGameService>(c));
  });
  // Its dependencies match those of LoadLevelState, and GameLoopState also enters it from the
  // lobby button of the pause popup.
  container.RegisterFactory<RequestNextLevelState>([machine](DiContainer& c) {
    return std::make_unique<RequestNextLevelState>(machine(c), RequireService<SceneLoader>(c),
                                                   RequireService<ICurrentLevelService>(c));
  });
  container.RegisterFactory<LoadDemoLevelState>([machine](DiContainer& c) {
    return std::make_unique<LoadDemoLevelState>(machine(c), RequireService<SceneLoader>(c));
  });
  // Like BuildGameState but without the current level service.
  container.RegisterFactory<BuildDemoState>([machine](DiContainer& c) {
    return std::make_unique<BuildDemoState>(machine(c), RequireService<IGameBordersService>(c),
                                            RequireService<UnitFactory>(c));
  });
}

}  // namespace game
