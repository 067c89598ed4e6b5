/*
 * Turns an endless level number into a slot: the first pass skips RepeatOnly slots, and later
 * levels cycle through those that are not FirstPassOnly.
 */
#include "game/levels/LevelsStructureProvider.h"

namespace game {

LevelsStructureProvider::LevelsStructureProvider(const LevelsDatabase& database) : _levels(database.AllLevels()) {
  for (const LevelStructure& s : _levels) {
    if (s.OnLoopType != LevelLoopType::RepeatOnly) ++_firstLoopLevelsCount;
    if (s.OnLoopType != LevelLoopType::FirstPassOnly) ++_secondLoopLevelsCount;
  }
}

std::optional<LevelStructure> LevelsStructureProvider::Get(int levelNumber) const {
  LevelLoopType skipped = LevelLoopType::RepeatOnly;
  long long k = levelNumber;
  if (levelNumber > _firstLoopLevelsCount) {
    skipped = LevelLoopType::FirstPassOnly;
    k = static_cast<long long>(levelNumber) - _firstLoopLevelsCount;
    // With 10 first-pass and 8 repeat levels, level 18 gives k = 8, which wraps to 0 and is put
    // back to 8; level 19 gives 1.
    if (_secondLoopLevelsCount != 0) {
      k %= _secondLoopLevelsCount;
      if (k == 0) k = _secondLoopLevelsCount;
    }
  }
  if (k < 1) return std::nullopt;
  for (const LevelStructure& s : _levels) {
    if (s.OnLoopType == skipped) continue;
    if (--k == 0) return s;
  }
  return std::nullopt;
}

}  // namespace game
