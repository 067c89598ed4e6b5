#include "game/levels/LevelsGeneratorConfig.h"

namespace game {

const engine::FieldTable<LevelsGeneratorConfig>& LevelsGeneratorConfig::JsonFields() {
  static const auto table = engine::FieldTable<LevelsGeneratorConfig>()
                                .Field("levelScene", &LevelsGeneratorConfig::levelScene)
                                .Field("enemies", &LevelsGeneratorConfig::enemies);
  return table;
}

}  // namespace game
