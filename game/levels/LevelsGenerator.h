#pragma once
// Least form of level generation: every level is played in the configured scene against the
// configured enemies.

#include "game/levels/ILevelsGenerator.h"
#include "game/levels/LevelsGeneratorConfig.h"

namespace game {

class LevelsGenerator : public ILevelsGenerator {
 public:
  explicit LevelsGenerator(const LevelsGeneratorConfig& config) : _config(&config) {}

  Level Generate(int levelNumber) override {
    Level level;
    level.Scene = _config->levelScene;
    level.Enemies = _config->enemies;
    return level;
  }

 private:
  const LevelsGeneratorConfig* _config;
};

}  // namespace game
