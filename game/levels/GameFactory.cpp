#include "game/levels/GameFactory.h"

#include "game/levels/BaseLevelManager.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/assembly/PlayerController.h"

namespace game {

GameFactory::GameFactory(engine::Vector3 initialPlace, ICurrentLevelService& currentLevelService,
                         PlayerController* player, IGameBordersService& gameBordersService)
    : player(player),
      currentLevelService(&currentLevelService),
      gameBordersService(&gameBordersService),
      initialPlace(initialPlace) {}

GameFactory::~GameFactory() = default;

void GameFactory::GenerateLevel() {
  PlayerController* hero = player.Get();
  level = std::make_shared<BaseLevelManager>(currentLevelService->Current(), initialPlace,
                                             hero ? &hero->transform() : nullptr);
  gameBordersService->InitLevel(level);
}

void GameFactory::StartLevel() {
  if (level) level->StartLevel();
}

void GameFactory::RegenerateLevel() {
  currentLevelService->Reset();
  if (level) level->DestroyLevel();
  GenerateLevel();
}

}  // namespace game
