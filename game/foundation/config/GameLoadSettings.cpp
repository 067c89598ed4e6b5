/*
 * Maps the scene selectors, the test flag and the load mode to the JSON members of the same names.
 */
#include "game/foundation/config/GameLoadSettings.h"

namespace game {

const engine::FieldTable<GameLoadSettings>& GameLoadSettings::JsonFields() {
  // Built once, on the first call, and kept until the program exits, so callers may hold the
  // returned reference.
  static const auto table = engine::FieldTable<GameLoadSettings>()
                                .Field("preloaderScene", &GameLoadSettings::preloaderScene)
                                .Field("gameScene", &GameLoadSettings::gameScene)
                                .Field("enableTest", &GameLoadSettings::enableTest)
                                .Field("testScene", &GameLoadSettings::testScene)
                                .Field("demoScene", &GameLoadSettings::demoScene)
                                .Field("loadMode", &GameLoadSettings::loadMode);
  return table;
}

}  // namespace game
