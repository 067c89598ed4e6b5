/*
 * Picks a layout by walking the list circularly from the level number and returning the first
 * whose boss flag matches and which the new-enemies filter lets through, or null when none does.
 */
#pragma once
// The layout choice (ILevelSchemeProvider) over the shared layouts of a levels database.

#include <vector>

#include "game/levels/ILevelSchemeProvider.h"
#include "game/levels/LevelsDatabase.h"

namespace game {

class LevelSchemeProvider : public ILevelSchemeProvider {
 public:
  explicit LevelSchemeProvider(const LevelsDatabase& database) : _schemes(database.AllSchemes()) {}

  std::shared_ptr<const LevelScheme> Get(int number, bool hasNewEnemies, bool isBoss) const override {
    const long long n = static_cast<long long>(_schemes.size());
    for (long long tried = 0; tried < n; ++tried) {
      const long long m = static_cast<long long>(number) + tried;
      // With 4 layouts, number 6 starts at index 2 and goes on to 3, 0 and 1.
      const auto& scheme = _schemes[static_cast<std::size_t>(m < 0 ? 0 : m % n)];
      if (scheme && scheme->IsBoss == isBoss && (scheme->CanBeSelectedForNewCharacters || !hasNewEnemies))
        return scheme;
    }
    return nullptr;
  }

 private:
  std::vector<std::shared_ptr<const LevelScheme>> _schemes;
};

}  // namespace game
