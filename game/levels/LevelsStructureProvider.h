#pragma once
// Least form: the level slots join with level generation.

#include "game/levels/ILevelsStructureProvider.h"
#include "game/levels/LevelsGeneratorConfig.h"

namespace game {

class LevelsStructureProvider : public ILevelsStructureProvider {
 public:
  explicit LevelsStructureProvider(const LevelsGeneratorConfig& config) : _config(&config) {}

 private:
  const LevelsGeneratorConfig* _config;
};

}  // namespace game
