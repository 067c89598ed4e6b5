/*
 * Gives each start-funnel step the text that serves as its counter's identifier. Changing a text
 * changes the save key, so counts saved under the old one are no longer found.
 */
#include "game/meta/InternalStats.h"

namespace game {

std::string InternalStatsName(InternalStats step) {
  switch (step) {
    case InternalStats::SplashScreen: return "SplashScreen";
    case InternalStats::Play: return "Play";
    case InternalStats::Shop: return "Shop";
    case InternalStats::SkillsShop: return "SkillsShop";
    case InternalStats::NextButton: return "NextButton";
    case InternalStats::LobbyLoaded: return "LobbyLoaded";
  }
  return std::to_string(static_cast<int>(step));
}

}  // namespace game
