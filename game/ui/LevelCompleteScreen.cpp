/*
 * Binds the screen's delay and duration settings to their JSON keys in one table, built on the
 * first call and shared by later ones.
 */
#include "game/ui/LevelCompleteScreen.h"

namespace game {

const engine::FieldTable<LevelCompleteScreen::Settings>& LevelCompleteScreen::Settings::JsonFields() {
  static const auto table = engine::FieldTable<Settings>()
                                .Field("showNexLevelButtonDelay", &Settings::showNexLevelButtonDelay)
                                .Field("showNewSkinProgressDuration", &Settings::showNewSkinProgressDuration)
                                .Field("showNexLevelDelay", &Settings::showNexLevelDelay);
  return table;
}

}  // namespace game
