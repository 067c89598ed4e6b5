/*
 * Ties the JSON member names to the fields of the music settings.
 */
#include "game/foundation/sound/MainThemesSettings.h"

namespace game {

const engine::FieldTable<MainThemesSettings>& MainThemesSettings::JsonFields() {
  // Built on the first call, then shared, so the returned reference stays valid.
  static const auto table = engine::FieldTable<MainThemesSettings>()
                                .Field("MainTheme", &MainThemesSettings::MainTheme)
                                .Field("SwitchVolumeDuration", &MainThemesSettings::SwitchVolumeDuration)
                                .Field("LobbyVolume", &MainThemesSettings::LobbyVolume)
                                .Field("BattleVolume", &MainThemesSettings::BattleVolume);
  return table;
}

}  // namespace game
