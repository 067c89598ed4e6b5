/*
 * Answers border queries from two sources: the horizontal range is read from the current level at
 * each call, the vertical one is whatever was last set.
 */
#pragma once
// The borders service of the whole run; rules in IGameBordersService.h.

#include "game/levels/ILevelManager.h"
#include "game/foundation/utility/IGameBordersService.h"

namespace game {

class GameBordersService : public IGameBordersService {
 public:
  engine::Vector2 HorizontalAxis() const override {
    // Held weakly: before InitLevel, or once the level's owners drop it, the range reads (0, 0).
    std::shared_ptr<ILevelManager> current = level.lock();
    return current ? current->LevelRange() : engine::Vector2(0, 0);
  }
  engine::Vector2 VerticalAxis() const override { return _verticalAxis; }
  void SetVerticalAxis(engine::Vector2 value) override { _verticalAxis = value; }
  void InitLevel(std::shared_ptr<ILevelManager> newLevel) override { level = newLevel; }

  std::weak_ptr<ILevelManager> level;

 private:
  engine::Vector2 _verticalAxis;
};

}  // namespace game
