#pragma once
// Least form: the schemes join with level generation.

#include "game/levels/ILevelSchemeProvider.h"
#include "game/levels/LevelsGeneratorConfig.h"

namespace game {

class LevelSchemeProvider : public ILevelSchemeProvider {
 public:
  explicit LevelSchemeProvider(const LevelsGeneratorConfig& config) : _config(&config) {}

 private:
  const LevelsGeneratorConfig* _config;
};

}  // namespace game
