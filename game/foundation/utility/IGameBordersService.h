#pragma once
// The playable extent of the level for the camera, the units and the level logic.
// - VerticalAxis: the lowest and highest allowed depth (world z of the walkable strip).
// - HorizontalAxis: the level's LevelRange while a level is set, else (0, 0).
// - InitLevel: the level from now on (held weakly: a level that is gone reads as none).

#include <memory>

#include "engine/math/Vector2.h"

namespace game {

class ILevelManager;

class IGameBordersService {
 public:
  virtual ~IGameBordersService() = default;
  virtual engine::Vector2 HorizontalAxis() const = 0;
  virtual engine::Vector2 VerticalAxis() const = 0;
  virtual void SetVerticalAxis(engine::Vector2 value) = 0;
  virtual void InitLevel(std::shared_ptr<ILevelManager> level) = 0;
};

}  // namespace game
