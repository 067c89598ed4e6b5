/*
 * Assembles a level manager from the current level, the configs and the hero, then shares it with
 * the borders service. Generating only builds the manager; play begins with a separate StartLevel
 * call, and both start and destroy act on whichever manager was generated last.
 */
#include "game/levels/GameFactory.h"

#include "game/assembly/PlayerController.h"
#include "game/assembly/UnitFactory.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/config/Settings.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/levels/BaseLevelManager.h"
#include "game/levels/LevelsGeneratorConfig.h"
#include "game/levels/StagesFactory.h"

namespace game {

GameFactory::GameFactory(engine::Vector3 initialPlace, ICurrentLevelService& currentLevelService,
                         PlayerController* player, IGameBordersService& gameBordersService)
    : player(player),
      currentLevelService(&currentLevelService),
      gameBordersService(&gameBordersService),
      initialPlace(initialPlace) {}

GameFactory::~GameFactory() = default;

void GameFactory::GenerateLevel() {
  const LevelsGeneratorConfig& config = ConfigData::GetOrDefault<LevelsGeneratorConfig>();
  StageContext context;
  // The factory builds units from the global container, which does not hold the level's
  // borders: each enemy is given them here (its moves, skills and tree keep to them).
  IGameBordersService* borders = gameBordersService;
  // Captures the borders pointer by value, so the callback does not depend on this object. It
  // answers null when there is no unit factory or no unit was made, so Construct runs only on a
  // real unit.
  context.makeUnit = [borders](const UnitPreset& preset) -> AbstractUnit* {
    UnitFactory* factory = UnitFactory::Instance();
    AbstractUnit* unit = factory ? factory->CreateUnit(preset, engine::Vector3(), true) : nullptr;
    if (unit) unit->Construct(borders);
    return unit;
  };
  context.borders = gameBordersService;
  context.enemySpawnDistance = config.enemySpawnDistance;
  context.wallSize = config.exitWallTriggerSize;
  context.nextStageTriggerDistance = ConfigData::GetOrDefault<Settings>().nextStageTriggerDistance;
  StagesFactory stages(context);
  PlayerController* hero = player.Get();
  level = std::make_shared<BaseLevelManager>(currentLevelService->Current(), stages, initialPlace, hero,
                                             config.exitWallTriggerSize);
  gameBordersService->InitLevel(level);
}

void GameFactory::StartLevel() {
  if (level) level->StartLevel();
}

void GameFactory::DestroyLevel() {
  if (level) level->DestroyLevel();
}

// The order matters: the cache is dropped first so that GenerateLevel gets a newly generated
// level, and the old manager is destroyed before GenerateLevel replaces `level`, the pointer
// DestroyLevel works through. The new level is left unstarted.
void GameFactory::RegenerateLevel() {
  currentLevelService->Reset();
  DestroyLevel();
  GenerateLevel();
}

}  // namespace game
