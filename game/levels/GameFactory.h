#pragma once
// The handle of one level in play, made by BuildGameState and handed unchanged to every
// later state of that level.
// - GenerateLevel(): a new level manager for the current level, with the start place and the
//   hero; kept as `level` and given to the borders service.
// - StartLevel(): starts the kept level manager (nothing without one); a manager
//   starts once, later calls are ignored.
// - DestroyLevel(): destroys the kept level manager's level.
// - RegenerateLevel(): drops the cached generated level, destroys the kept manager and
//   generates again.

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/levels/ICurrentLevelService.h"
#include "game/levels/ILevelManager.h"

namespace game {

class PlayerController;
class IGameBordersService;

class GameFactory {
 public:
  GameFactory(engine::Vector3 initialPlace, ICurrentLevelService& currentLevelService, PlayerController* player,
              IGameBordersService& gameBordersService);
  ~GameFactory();
  GameFactory(const GameFactory&) = delete;
  GameFactory& operator=(const GameFactory&) = delete;

  void GenerateLevel();
  void StartLevel();
  void DestroyLevel();
  void RegenerateLevel();

  engine::Ref<PlayerController> player;
  std::shared_ptr<ILevelManager> level;
  ICurrentLevelService* currentLevelService;
  IGameBordersService* gameBordersService;
  engine::Vector3 initialPlace;
};

}  // namespace game
