/*
 * Maps the demo level's fields to the JSON members of the same names, through a table built on the
 * first call and shared by later ones.
 */
#include "game/foundation/config/DemoLevelSettings.h"

namespace game {

const engine::FieldTable<DemoLevelSettings>& DemoLevelSettings::JsonFields() {
  static const auto table = engine::FieldTable<DemoLevelSettings>()
                                .Field("level", &DemoLevelSettings::level)
                                .Field("playerSpawnPosition", &DemoLevelSettings::playerSpawnPosition)
                                .Field("levelRange", &DemoLevelSettings::levelRange);
  return table;
}

}  // namespace game
