#pragma once
// The level slots and the shared layouts.
// - LevelStructure: one slot: boss or not, its scene, how far the start moves toward
//   negative x (SpawnPointOffset), its own layout (may be empty: one is chosen among the
//   shared ones) and which pass it belongs to.
// - LevelsDatabase: the ordered slots, a debug slot that replaces them all while EnableDebug
//   is set (AllLevels), and the shared layouts (AllSchemes).

#include <memory>
#include <vector>

#include "game/foundation/config/SceneSelector.h"
#include "game/levels/LevelScheme.h"

namespace game {

enum class LevelLoopType : int { FirstPassOnly = 0, RepeatOnly = 1, Any = 2 };

struct LevelStructure {
  bool IsBoss = false;
  SceneSelector Scene;
  float SpawnPointOffset = 0;
  std::shared_ptr<const LevelScheme> Scheme;
  LevelLoopType OnLoopType = LevelLoopType::Any;
};

struct LevelsDatabase {
  std::vector<LevelStructure> levels;
  bool EnableDebug = false;
  LevelStructure DebugLevel;
  std::vector<std::shared_ptr<const LevelScheme>> Schemes;

  std::vector<LevelStructure> AllLevels() const {
    return EnableDebug ? std::vector<LevelStructure>{DebugLevel} : levels;
  }
  const std::vector<std::shared_ptr<const LevelScheme>>& AllSchemes() const { return Schemes; }
};

}  // namespace game
