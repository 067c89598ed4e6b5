#pragma once
// The slot lookup (ILevelsStructureProvider) over a levels database. The slot counts are
// taken once, when it is made (a change of EnableDebug needs a new provider).

#include "game/levels/ILevelsStructureProvider.h"

namespace game {

class LevelsStructureProvider : public ILevelsStructureProvider {
 public:
  explicit LevelsStructureProvider(const LevelsDatabase& database);

  std::optional<LevelStructure> Get(int levelNumber) const override;
  int FirstLoopLevelsCount() const override { return _firstLoopLevelsCount; }
  int SecondLoopLevelsCount() const override { return _secondLoopLevelsCount; }
  int SlotCount() const override { return static_cast<int>(_levels.size()); }

 private:
  std::vector<LevelStructure> _levels;
  int _firstLoopLevelsCount = 0;
  int _secondLoopLevelsCount = 0;
};

}  // namespace game
