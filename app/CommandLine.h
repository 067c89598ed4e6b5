#pragma once
// The options of the sidebrawl executable.

#include <cstdint>
#include <string>
#include <vector>

#include "game/skills/progression/SkillLevelsList.h"

namespace app {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  long long frames = -1;  // -1: until the game quits
  bool autoplay = false;  // a scripted player plays (headless runs)
  long long levels = 1;   // levels the scripted player plays before the game exits
  std::string dataDir;
  std::string contentDir;  // empty: found at start (engine/core/ContentRoot.h)
  std::string screenshot;
  std::string summary;      // the run's summary as JSON, written when the run ends
  bool seeded = false;      // --seed given: the game's random source starts from `seed`
  std::uint64_t seed = 0;
  bool setSkillLevels = false;       // --skill-levels given: write them into the saved data and exit
  game::SkillLevelsList skillLevels;
  std::string error;  // set when the arguments could not be read

  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

}  // namespace app
