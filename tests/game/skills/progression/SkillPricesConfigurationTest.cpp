// Skill prices from remote configuration: what replaces the list, what is dropped, what
// leaves the previous prices in place; the written form reads back; the remote key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/RemoteConfigLocal.h"
#include "game/shell/ConfigRecords.h"
#include "game/foundation/remote/FieldNameConverter.h"
#include "game/foundation/remote/RemoteDataProvider.h"
#include "game/skills/progression/SkillPricesConfiguration.h"
#include "tests/fixtures/TestWorld.h"

using game::SkillLevelPrice;
using game::SkillName;
using game::SkillPricesConfiguration;

namespace {

// "Skill:p1,p2;Skill:..." in list order.
std::string Text(const SkillPricesConfiguration& config) {
  // Two entries come out as "WebStrike:100,250,500;AirCombo:50", and an entry without prices keeps
  // its colon, as in "AirCombo:". Order and duplicates stay visible, so one string comparison
  // covers the whole list.
  std::string out;
  for (const SkillLevelPrice& entry : config.SkillLevelPrices) {
    if (!out.empty()) out += ";";
    out += game::SkillNameText(entry.SkillName) + ":";
    for (std::size_t i = 0; i < entry.LevelPrices.size(); ++i)
      out += (i ? "," : "") + std::to_string(entry.LevelPrices[i]);
  }
  return out;
}

// The single price of 100 appears in no JSON of the table below, so "Evasion:100" afterwards can
// only mean that the old list was kept.
SkillPricesConfiguration Previous() {
  SkillPricesConfiguration config;
  SkillLevelPrice evasion;
  evasion.SkillName = SkillName::Evasion;
  evasion.LevelPrices = {100};
  config.SkillLevelPrices = {evasion};
  return config;
}

// The warnings are counted by this text, which keeps other warnings out of the count.
const char* const kWarning = "Error while parse remote data in game::SkillPricesConfiguration";

}  // namespace

// A bad entry costs only itself: the rest of the list still replaces the old one. The old list
// stays when the text cannot be read as an array or when no entry is left, and ParseData then
// returns false.
TEST(SkillPricesConfigurationTest, RemoteDataReplacesTheListDropsBadEntriesAndNeverLeavesItEmpty) {
  struct Case {
    const char* name;
    const char* json;
    bool applied;
    std::string after;
    std::vector<std::string> warnings;  // parts of the logged warnings, one each
  };
  // One bad price drops its whole entry: [10,-5] does not leave a price of 10 behind. The last
  // case expects two warnings, one for the unknown skill and one because nothing usable remained.
  const std::vector<Case> cases = {
      {"a valid list",
       R"([{"Skill":"WebStrike","LevelPrices":[100,250,500]},{"Skill":"AirCombo","LevelPrices":[50]}])",
       true,
       "WebStrike:100,250,500;AirCombo:50",
       {}},
      {"no LevelPrices: no prices", R"([{"Skill":"AirCombo"}])", true, "AirCombo:", {}},
      {"an unknown skill is dropped",
       R"([{"Skill":"Flying","LevelPrices":[1]},{"Skill":"AirCombo","LevelPrices":[2]}])",
       true,
       "AirCombo:2",
       {"$[0].Skill: expected a skill name such as \"Evasion\" (not \"Flying\")"}},
      {"a skill given by number is dropped",
       R"([{"Skill":3,"LevelPrices":[1]},{"Skill":"AirCombo","LevelPrices":[2]}])",
       true,
       "AirCombo:2",
       {"$[0].Skill"}},
      {"a negative price is dropped",
       R"([{"Skill":"AirCombo","LevelPrices":[10,-5]},{"Skill":"Evasion","LevelPrices":[7]}])",
       true,
       "Evasion:7",
       {"$[0].LevelPrices[1]: expected a whole number of coins from 0 up, found a number"}},
      {"a fraction is dropped",
       R"([{"Skill":"AirCombo","LevelPrices":[10.5]},{"Skill":"Evasion","LevelPrices":[7]}])",
       true,
       "Evasion:7",
       {"$[0].LevelPrices[0]"}},
      {"prices as text are dropped",
       R"([{"Skill":"AirCombo","LevelPrices":"10"},{"Skill":"Evasion","LevelPrices":[7]}])",
       true,
       "Evasion:7",
       {"$[0].LevelPrices: expected"}},
      {"an element that is not an object", R"([5,{"Skill":"Evasion","LevelPrices":[7]}])", true, "Evasion:7", {"$[0]"}},
      {"duplicates are kept in order",
       R"([{"Skill":"AirCombo","LevelPrices":[1]},{"Skill":"AirCombo","LevelPrices":[2]}])",
       true,
       "AirCombo:1;AirCombo:2",
       {}},
      {"not an array",
       R"({"Skill":"AirCombo","LevelPrices":[1]})",
       false,
       "Evasion:100",
       {"expected an array of skill prices, found an object"}},
      {"malformed JSON", R"([{"Skill":"AirCombo","LevelPrices":[1)", false, "Evasion:100", {"not valid JSON"}},
      {"an empty array", "[]", false, "Evasion:100", {"the previous prices stay"}},
      {"every entry bad", R"([{"Skill":"Nope"}])", false, "Evasion:100", {"$[0].Skill", "the previous prices stay"}},
  };
  for (const Case& c : cases) {
    // A new world for each case starts with an empty log, so the warning counts do not add up
    // across cases.
    testing_support::TestWorld w;
    SkillPricesConfiguration config = Previous();
    EXPECT_EQ(config.ParseData(c.json), c.applied) << c.name;
    EXPECT_EQ(Text(config), c.after) << c.name;
    // The count is exact, so a case with an empty list of warnings also proves that nothing was
    // reported.
    EXPECT_EQ(w.log().Count(engine::LogType::Warning, kWarning), static_cast<int>(c.warnings.size())) << c.name;
    for (const std::string& part : c.warnings) EXPECT_TRUE(w.log().Contains(engine::LogType::Warning, part)) << c.name;
  }
}

TEST(SkillPricesConfigurationTest, TheFirstEntryOfASkillCountsAndTheWrittenFormReadsBack) {
  testing_support::TestWorld w;
  SkillPricesConfiguration config;
  ASSERT_TRUE(config.ParseData(R"([{"Skill":"AirCombo","LevelPrices":[1,2]},{"Skill":"AirCombo","LevelPrices":[9]},
                                   {"Skill":"Skill20","LevelPrices":[]}])"));
  // Checked with ASSERT because the next line dereferences the pointer.
  ASSERT_NE(config.GetPrices(SkillName::AirCombo), nullptr);
  // The second AirCombo entry, with price 9, stays in the list but is not the one a lookup finds.
  EXPECT_EQ(config.GetPrices(SkillName::AirCombo)->LevelPrices, (std::vector<int>{1, 2}));
  EXPECT_EQ(config.GetPrices(SkillName::WebStrike), nullptr);  // no entry is not WebStrike's

  // The written form puts LevelPrices before Skill, although the input had them the other way
  // round. It keeps the duplicate and the empty price list, so nothing is lost on the way out.
  EXPECT_EQ(config.GetSettings(), R"([{"LevelPrices":[1,2],"Skill":"AirCombo"},{"LevelPrices":[9],"Skill":"AirCombo"},)"
                                  R"({"LevelPrices":[],"Skill":"Skill20"}])");
  SkillPricesConfiguration copy;
  // Reading the written text into a second object proves the round trip, and the warning count of
  // 0 below covers both reads.
  ASSERT_TRUE(copy.ParseData(config.GetSettings()));
  EXPECT_EQ(Text(copy), Text(config));
  EXPECT_EQ(w.log().Count(engine::LogType::Warning), 0);
}

TEST(SkillPricesConfigurationTest, TheRemoteValueUnderItsKeyChangesTheConfiguredPrices) {
  testing_support::TestWorld w;
  game::ConfigRecords config;
  // The old price must sit inside the records, since the converter and the provider are both built
  // from the fields of this object.
  config.SkillPricesConfiguration = Previous();
  game::FieldNameConverter converter(config.AllFields());
  // The remote key is the type's name behind the prefix "v2_", the same prefix that the provider
  // is given below.
  EXPECT_EQ(converter.Name<SkillPricesConfiguration>(), "v2_SkillPricesConfiguration");

  engine::RemoteConfigLocal platform{engine::RemoteConfigLocal::Values{
      {"v2_SkillPricesConfiguration",
       R"([{"Skill":"Evasion","LevelPrices":[80]},{"Skill":"AirCombo","LevelPrices":[300,600]}])"}}};
  game::RemoteDataProvider provider("v2_", converter, config.RemoteFields(), platform);
  // Fetching and activating are separate requests, each followed by a frame to let it finish. Only
  // after both is RemoteDataLoaded called to carry the values into the records.
  platform.FetchAsync(0, nullptr);
  w.Step();
  platform.ActivateAsync(nullptr);
  w.Step();
  provider.RemoteDataLoaded();
  EXPECT_EQ(Text(config.SkillPricesConfiguration), "Evasion:80;AirCombo:300,600");

  // The second round delivers JSON that breaks off in the middle. The prices from the first round
  // must survive it, not the original price of 100.
  platform.SetSourceValues({{"v2_SkillPricesConfiguration", "[{\"Skill\":"}});
  platform.FetchAsync(0, nullptr);
  w.Step();
  platform.ActivateAsync(nullptr);
  w.Step();
  provider.RemoteDataLoaded();
  EXPECT_EQ(Text(config.SkillPricesConfiguration), "Evasion:80;AirCombo:300,600");
}
