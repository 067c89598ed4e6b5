#pragma once
// The steps of the start funnel. Each step's name is also its counter's identifier in the
// internal-statistics store ("Play" -> PlayINNER_STATS_V1).

#include <string>

namespace game {

enum class InternalStats {
  SplashScreen = 0,
  Play = 1,
  Shop = 2,
  SkillsShop = 3,
  NextButton = 4,
  LobbyLoaded = 5,
};

// "SplashScreen", "Play", ...; the number in decimal for a value outside the list.
std::string InternalStatsName(InternalStats step);

}  // namespace game
