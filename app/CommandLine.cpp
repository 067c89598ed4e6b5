/*
 * Turns the program's arguments into a filled options struct or one error message. Parse walks the
 * list once from left to right, and an option with a value also consumes the argument after it.
 * The first problem sets error and ends the walk, leaving the fields read so far as they are, so a
 * caller must check error before it uses any other field.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {
// The whole text must be a number from 0 up. from_chars stops at the first character it cannot
// use, so the end check turns down "12x"; empty text, a leading space or a plus sign fail at once.
// "-5" does parse, so out already holds -5 when the range check returns false.
bool ParseCount(const std::string& text, long long& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}
// The unsigned type makes from_chars refuse a minus sign, so no lower bound is needed, and a
// number past 64 bits comes back as an error.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

const char* CommandLine::Usage() {
  return "usage: sidebrawl [options]\n"
         "  --help              show this text and exit\n"
         "  --version           print the version and build id and exit\n"
         "  --headless          run without a window (also used when there is no display)\n"
         "  --frames N          run N frames, then exit\n"
         "  --autoplay          a scripted player plays, prints a summary line and exits:\n"
         "                      0 once the levels are played, 1 if the frame limit or a fight\n"
         "                      without progress for 60 s comes first, 130/143 on SIGINT/SIGTERM\n"
         "  --levels N          levels the scripted player plays (default 1, at least 1)\n"
         "  --data-dir DIR      keep saved data in DIR (default: $SIDEBRAWL_DATA_DIR,\n"
         "                      else $XDG_DATA_HOME/sidebrawl, else ~/.local/share/sidebrawl)\n"
         "  --content-dir DIR   read the game's content from DIR (default: $SIDEBRAWL_CONTENT_DIR,\n"
         "                      else ../share/sidebrawl/content beside the program, else the\n"
         "                      source tree's content folder); without it, or with a file the\n"
         "                      game needs missing, it says what is missing and exits 1\n"
         "  --screenshot FILE   write the last frame as a PNG (headless too)\n"
         "  --summary FILE      write the run's summary as JSON when it ends (also early)\n"
         "  --seed S            seed the game's random source (a whole number; default: drawn)\n"
         "  --skill-levels LIST write skill levels into the saved data of the data dir, as a\n"
         "                      player's own would be kept, print them and exit: NAME=LEVEL\n"
         "                      entries split by commas; NAME a skill (PowerStrike) or all (every\n"
         "                      skill of the skill tree), LEVEL -1 (locked) to the skill's\n"
         "                      highest, or max; e.g. all=1 or all=max,WebStrike=-1\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        cl.error = a + " needs a value";
        return false;
      }
      // Text that starts with two dashes counts as the next option, so "--frames --headless" is
      // reported instead of losing --headless as a value. A single dash passes, which leaves
      // "--frames -5" to the number check.
      if (args[i + 1].rfind("--", 0) == 0) {
        cl.error = a + " needs a value, got the option '" + args[i + 1] + "'";
        return false;
      }
      // Moves i onto the value, so the loop's own step goes on to the next option.
      out = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--frames") {
      std::string v;
      if (!value(v)) break;
      if (!ParseCount(v, cl.frames)) {
        cl.error = "--frames needs a whole number, got '" + v + "'";
        break;
      }
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--levels") {
      std::string v;
      if (!value(v)) break;
      if (!ParseCount(v, cl.levels) || cl.levels < 1) {
        cl.error = "--levels needs a whole number of at least 1, got '" + v + "'";
        break;
      }
    } else if (a == "--data-dir") {
      if (!value(cl.dataDir)) break;
    } else if (a == "--content-dir") {
      if (!value(cl.contentDir)) break;
      // An empty contentDir means the folder is searched for at start, so an explicit empty value
      // must not pass for an absent option.
      if (cl.contentDir.empty()) {
        cl.error = "--content-dir needs a folder, got ''";
        break;
      }
    } else if (a == "--screenshot") {
      if (!value(cl.screenshot)) break;
    } else if (a == "--summary") {
      if (!value(cl.summary)) break;
    } else if (a == "--seed") {
      std::string v;
      if (!value(v)) break;
      if (!ParseSeed(v, cl.seed)) {
        cl.error = "--seed needs a whole number from 0 to 18446744073709551615, got '" + v + "'";
        break;
      }
      // Needs its own flag, because 0 is both the default and a valid seed.
      cl.seeded = true;
    } else if (a == "--skill-levels") {
      std::string v, why;
      if (!value(v)) break;
      if (!game::SkillLevelsList::Parse(v, cl.skillLevels, why)) {
        cl.error = "--skill-levels: " + why;
        break;
      }
      cl.setSkillLevels = true;
    } else {
      cl.error = "unknown option '" + a + "'";
      break;
    }
  }
  return cl;
}

}  // namespace app
