// Skill levels written as text: what the text may say, and what reaches the skill store (all
// of it or nothing), over a small tree Evasion (1 level) -> AirCombo (3) -> PowerStrike (2).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/skills/progression/SkillLevelsList.h"
#include "tests/game/skills/progression/ProgressionTestSupport.h"

using namespace progression_test;
using game::SkillLevelsList;
using S = game::SkillName;

// Parse never sees a skill tree here, so an entry is judged only by its form, its name and the
// text of its level. Whether a skill can reach that level is left to Apply, in the next test.
TEST(SkillLevelsListTest, TheTextIsReadOrRefusedNamingTheWrongEntry) {
  struct Case {
    const char* text;
    const char* error;  // empty: read
  };
  // Spaces around names, levels and commas do no harm, while skill names must match in case. In
  // "all=1," the comma leaves an empty second entry, and that entry is what gets refused.
  const Case cases[] = {
      {"all=1", ""},
      {" PowerStrike = 2 , Evasion=max,WebStrike=-1", ""},
      {"", "'' is not NAME=LEVEL"},
      {"all=1,", "'' is not NAME=LEVEL"},
      {"PowerStrike", "'PowerStrike' is not NAME=LEVEL"},
      {"=2", "'=2' is not NAME=LEVEL"},
      {"Fireball=1", "'Fireball' is no skill"},
      {"powerstrike=1", "'powerstrike' is no skill"},
      {"Evasion=-2", "the level of Evasion must be a whole number from -1 or max, got '-2'"},
      {"Evasion=one", "got 'one'"},
      {"Evasion=1.5", "got '1.5'"},
      {"Evasion=", "got ''"},
  };
  for (const Case& c : cases) {
    SkillLevelsList list;
    std::string error;
    // An empty expected error means that Parse must return true.
    EXPECT_EQ(SkillLevelsList::Parse(c.text, list, error), *c.error == '\0') << c.text;
    if (*c.error) {
      // Searching for a part lets a case give only the tail of a long message, such as "got
      // 'one'".
      EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
  }
}

TEST(SkillLevelsListTest, LevelsReachTheStoreAllOrNothing) {
  struct Case {
    const char* text;
    bool stored;
    std::map<S, int> levels;  // Evasion, AirCombo, PowerStrike afterwards
    const char* said;         // the list written, or the error
  };
  // "all" is capped per skill, so all=2 gives the one-level Evasion 1, but a named level above the
  // last is an error. A later entry overrides "all", as AirCombo=-1 does. After a refusal the
  // start levels 0, -1, -1 remain, so not even the valid all=1 was written.
  const std::vector<Case> cases = {
      {"all=1", true, {{S::Evasion, 1}, {S::AirCombo, 1}, {S::PowerStrike, 1}},
       "Evasion=1, AirCombo=1, PowerStrike=1"},
      {"all=2", true, {{S::Evasion, 1}, {S::AirCombo, 2}, {S::PowerStrike, 2}}, "Evasion=1, AirCombo=2, PowerStrike=2"},
      {"all=max,AirCombo=-1", true, {{S::Evasion, 1}, {S::AirCombo, -1}, {S::PowerStrike, 2}},
       "Evasion=1, AirCombo=-1, PowerStrike=2"},
      {"PowerStrike=max", true, {{S::Evasion, 0}, {S::AirCombo, -1}, {S::PowerStrike, 2}}, "PowerStrike=2"},
      {"all=1,PowerStrike=3", false, {{S::Evasion, 0}, {S::AirCombo, -1}, {S::PowerStrike, -1}},
       "PowerStrike goes up to level 2, not 3"},
      {"WebStrike=1", false, {{S::Evasion, 0}, {S::AirCombo, -1}, {S::PowerStrike, -1}},
       "WebStrike goes up to level 0, not 1"},  // not in this tree
  };
  for (const Case& c : cases) {
    SkillsWorld world;
    world.tree = Tree({Skill(S::Evasion, 1, {S::AirCombo}, true), Skill(S::AirCombo, 3, {S::PowerStrike}),
                       Skill(S::PowerStrike, 2)});
    game::SkillsService& service = world.Start();
    SkillLevelsList list;
    std::string said, error;
    // Refused cases must parse too, which shows that Apply is what turns them down.
    ASSERT_TRUE(SkillLevelsList::Parse(c.text, list, error)) << c.text;
    EXPECT_EQ(list.Apply(service, said, error), c.stored) << c.text;
    EXPECT_EQ(c.stored ? said : error, c.said) << c.text;
    // Changes are saved on a frame, so the step comes before the restart replaces the stores.
    world.world.Step();
    world.Start();  // a restart reads what was saved
    EXPECT_EQ(world.Levels({S::Evasion, S::AirCombo, S::PowerStrike}), c.levels) << c.text;
  }
}
