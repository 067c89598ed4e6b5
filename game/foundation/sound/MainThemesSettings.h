#pragma once
// Music of the lobby and the fights: the theme to play and the volumes it fades between.

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

struct MainThemesSettings {
  std::string MainTheme;  // the music item's name
  float SwitchVolumeDuration = 0;
  float LobbyVolume = 0;
  float BattleVolume = 0;

  static const engine::FieldTable<MainThemesSettings>& JsonFields();
};

}  // namespace game
