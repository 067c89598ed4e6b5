#pragma once
// The level being played.
// - Current(): the generated level of the current number, made on first access and cached
//   until Reset().
// - LevelNumber: the global store's "currentGameLevelIndex1" (1 on a fresh install).
// - Reward(): the level-reward entry at LevelNumber - 2 (read after a won level has advanced
//   the number, so it is the reward of the level just won); the index is clamped into the
//   list, and an empty list gives 0.

#include "game/levels/Level.h"

namespace game {

class ICurrentLevelService {
 public:
  virtual ~ICurrentLevelService() = default;
  virtual const Level& Current() = 0;
  virtual void Reset() = 0;
  virtual int LevelNumber() const = 0;
  virtual void SetLevelNumber(int value) = 0;
  virtual int Reward() const = 0;
};

}  // namespace game
