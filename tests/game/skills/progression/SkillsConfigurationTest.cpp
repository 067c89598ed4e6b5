// The skill tree asset: its content form, lookups and names; and the shipped skill content
// as a whole (one root, an acyclic tree, a price and a decoded entry for every level).

#include <gtest/gtest.h>
#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/shell/ConfigRecords.h"
#include "game/foundation/localization/LocalizedFrasesDatabase.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/progression/SkillsConfiguration.h"
#include "game/skills/web/WebSkillLauncherModel.h"
#include "tests/game/skills/progression/ProgressionTestSupport.h"

using game::SkillName;
using game::SkillsConfiguration;

// Reads a small tree with gaps and a duplicate, to pin down what the content may leave out and
// which entry wins.
TEST(SkillsConfigurationTest, ContentFillsTheTreeWithWhiteAsTheDefaultColour) {
  testing_support::TestWorld w;
  SkillsConfiguration tree;
  engine::JsonReader reader("SkillsConfiguration.json");
  // Only one of the colours is given, the second AirCombo has one level instead of two, and
  // PowerStrike has nothing but a name.
  ASSERT_TRUE(tree.Read(reader, engine::Json::parse(R"({
      "availableSkillColor": [0.5, 0.5, 0.5],
      "skillIcons": [
        {"Name": "AirCombo", "FullNameLocalized": "skill_air", "SkillLevels": [{}, {"UpgradeBonus": 5}],
         "UnlocksSkills": ["PowerStrike"],
         "ComboSequence": {"Combo": [{"Type": "Hold", "Icon": "b", "Count": 1}, {"Type": "Tap", "Count": 3}]}},
        {"Name": "PowerStrike"},
        {"Name": "AirCombo", "SkillLevels": [{}]}]})")));
  EXPECT_EQ(tree.PurchasedSkillColor(), engine::Color(1, 1, 1, 1));
  // Three components are enough for a colour; the alpha is then 1.
  EXPECT_EQ(tree.AvailableSkillColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(tree.UnavailableSkillLinkColor(), engine::Color(1, 1, 1, 1));

  // The duplicate is kept in the list, so the size is 3 although only two different skills are
  // named.
  ASSERT_EQ(tree.SkillConfigurations().size(), 3u);
  const game::SkillConfiguration* air = tree.GetSkillConfiguration(SkillName::AirCombo);
  ASSERT_NE(air, nullptr);
  EXPECT_EQ(air->MaxLevel(), 2);  // the first of the two AirCombo entries
  EXPECT_EQ(air->SkillLevels[1].UpgradeBonus, 5);
  EXPECT_EQ(air->UnlocksSkills, std::vector<SkillName>{SkillName::PowerStrike});
  ASSERT_EQ(air->ComboSequence.Combo.size(), 2u);
  EXPECT_EQ(air->ComboSequence.Combo[0].Type, game::ComboItemType::Hold);
  EXPECT_EQ(air->ComboSequence.Combo[1].Count, 3);
  // A repeated skill is a warning and not an error: Read has returned true above.
  EXPECT_TRUE(w.log().Contains(engine::LogType::Warning, "AirCombo is configured twice"));
  EXPECT_EQ(tree.GetSkillConfiguration(SkillName::Evasion), nullptr);

  // The full name is the phrase when there is one, else the skill's name.
  auto phrases = game::LocalizedFrasesDatabase::LoadText(
      R"({"frases": [{"fraseKey": "skill_air", "defaultStr": "Sky Combo"}]})", "phrases.json");
  EXPECT_EQ(air->FullName(phrases.get()), "Sky Combo");
  // Without a phrase database the skill's name is used, even though a phrase key is configured.
  EXPECT_EQ(air->FullName(nullptr), "AirCombo");
  EXPECT_EQ(tree.GetSkillConfiguration(SkillName::PowerStrike)->FullName(phrases.get()), "PowerStrike");
}

// A failed Read must leave the tree as it was, so the same tree object goes through all the cases
// one after another.
TEST(SkillsConfigurationTest, AContentErrorNamesThePathAndKeepsTheOldTree) {
  testing_support::TestWorld w;
  // Evasion is marked initial here and in none of the JSON texts, so the flag tells the old entry
  // from a half-read new one.
  SkillsConfiguration tree = progression_test::Tree({progression_test::Skill(SkillName::Evasion, 1, {}, true)});
  struct Case {
    const char* json;
    const char* error;
  };
  // Several cases put a valid entry or value before the bad one. The index in the path must
  // therefore be that of the culprit, as in skillIcons[1] or UnlocksSkills[1].
  const std::vector<Case> cases = {
      {R"({"skillIcons": [{"Name": "Evasion"}, {"SkillLevels": []}]})", "$.skillIcons[1].Name: expected a skill name"},
      {R"({"skillIcons": [{"Name": "Evasion", "UnlocksSkills": ["AirCombo", "Air Combo"]}]})",
       "$.skillIcons[0].UnlocksSkills[1]: expected a skill name such as \"Evasion\" (not \"Air Combo\")"},
      {R"({"skillIcons": [{"Name": "Evasion", "ComboSequence": {"Combo": [{"Type": "Press"}]}}]})",
       "$.skillIcons[0].ComboSequence.Combo[0].Type: expected \"Tap\" or \"Hold\", found a string"},
      {R"({"skillIcons": [{"Name": "Evasion", "SkillLevels": [{"UpgradeBonus": "big"}]}]})",
       "$.skillIcons[0].SkillLevels[0].UpgradeBonus: expected a number"},
      {R"({"purchasedSkillColor": "white"})", "$.purchasedSkillColor"},
  };
  for (const Case& c : cases) {
    // A new reader for each case, so that an error left from the case before cannot satisfy the
    // check.
    engine::JsonReader reader("SkillsConfiguration.json");
    EXPECT_FALSE(tree.Read(reader, engine::Json::parse(c.json))) << c.json;
    // The error is dereferenced on the next line, so the test stops here if there is none.
    ASSERT_TRUE(reader.Error()) << c.json;
    EXPECT_NE(reader.Error()->Text().find(c.error), std::string::npos) << reader.Error()->Text();
    ASSERT_EQ(tree.SkillConfigurations().size(), 1u);
    EXPECT_TRUE(tree.SkillConfigurations()[0].IsInitial);
  }
}

// What the game ships: the tree the player sees must be whole.
TEST(SkillsConfigurationTest, TheShippedTreeHasOneRootAPriceAndModelsForEveryLevel) {
  // Declared before the records, so its engine is running when the content loads.
  progression_test::SkillsWorld world;
  game::ConfigRecords config;
  ASSERT_TRUE(config.LoadContent(game::ConfigRecords::DefaultContentFolder()));
  const SkillsConfiguration& tree = config.SkillsConfiguration;

  int roots = 0;
  for (const auto& skill : tree.SkillConfigurations()) roots += skill.IsInitial ? 1 : 0;
  EXPECT_EQ(roots, 1);

  // The world gets its own copies because the service is given a pointer to the prices and is
  // destroyed with the world, after the records are gone. Both must be set before Start.
  world.tree = tree;
  world.prices = config.SkillPricesConfiguration;
  game::SkillsService& service = world.Start();
  EXPECT_EQ(service.InitialSkill(), SkillName::Evasion);

  const std::vector<SkillName> order = service.GetSkillTree();
  // The order comes from walking down from the root and lists each skill once. A smaller size
  // means that some configured skill cannot be reached.
  EXPECT_EQ(order.size(), tree.SkillConfigurations().size());  // every configured skill is reachable
  const game::SkillsDecoderConfiguration& decoder = config.SkillDecoders.GetDecoder("hero");
  const auto sequence = game::ActiveSkillsUsageSequence::Default();
  ASSERT_NE(sequence, nullptr);
  const auto* launcher =
      dynamic_cast<const game::WebSkillLauncherModel*>(sequence->FindModel("WebLauncher_skill_WebSkillLauncherModel").get());
  ASSERT_NE(launcher, nullptr);
  for (SkillName skill : order) {
    const std::string name = game::SkillNameText(skill);
    const game::SkillConfiguration* configuration = tree.GetSkillConfiguration(skill);
    ASSERT_NE(configuration, nullptr) << name;
    // A skill without levels would also pass the loop over levels below without a single check.
    EXPECT_GT(configuration->MaxLevel(), 0) << name;
    const game::SkillLevelPrice* prices = config.SkillPricesConfiguration.GetPrices(skill);
    ASSERT_NE(prices, nullptr) << name;
    // A shorter list would not show up in play as an error, because the last price is reused for
    // the levels after it.
    EXPECT_EQ(static_cast<int>(prices->LevelPrices.size()), configuration->MaxLevel()) << name;
    // Level 0 means open but not owned, so the levels that grant something start at 1.
    for (int level = 1; level <= configuration->MaxLevel(); ++level) {
      // A level may grant only active or only passive skills; it fails when it grants neither.
      EXPECT_FALSE(decoder.GetActiveSkills(skill, level).empty() && decoder.GetPassiveSkills(skill, level).empty())
          << name << " level " << level;
      // Each model a level grants is in the content; a web follow-up is one the web button
      // can hand over to (else the hero would own a strike, throw or yank he never gets).
      for (const std::string& granted : decoder.GetActiveSkills(skill, level)) {
        EXPECT_NE(sequence->FindModel(granted), nullptr) << granted << ", " << name << " level " << level;
        for (const auto* list : {&launcher->WebStrikeSkillModels, &launcher->WebThrowSkillModels,
                                 &launcher->WebYankSkillModels}) {
          // The kind is read from the end of the model's name, "_skill_" followed by the type
          // name, as in "WebLauncher_skill_WebSkillLauncherModel". The type name comes from the
          // list's first model, so no list may be empty.
          const bool kind = granted.ends_with(std::string("_skill_") + list->front()->ModelTypeName());
          const bool listed = std::any_of(list->begin(), list->end(),
                                          [&](const auto& model) { return model->SkillName() == granted; });
          // Models of another kind pass; only a strike, throw or yank has to be in its own list.
          EXPECT_TRUE(!kind || listed) << granted << " is not among the web button's follow-ups";
        }
      }
    }
    // A skill never opens itself through its own children (the tree has no cycle).
    std::set<SkillName> below;
    // Walks everything below this skill, using the vector as a stack of skills still to visit.
    std::vector<SkillName> open = configuration->UnlocksSkills;
    while (!open.empty()) {
      const SkillName next = open.back();
      open.pop_back();
      EXPECT_NE(next, skill) << name << " lies below itself";
      // A skill seen before is not expanded again. This ends the walk when a cycle lies further
      // down and saves work when two parents share a child.
      if (next == skill || !below.insert(next).second) continue;
      // A child without configuration simply has nothing below it.
      if (const auto* child = tree.GetSkillConfiguration(next))
        open.insert(open.end(), child->UnlocksSkills.begin(), child->UnlocksSkills.end());
    }
  }
}
