// Which models a skill level grants: the decoder of the hero's skin (or the default one),
// the level clamped into the decoded list, and the content form with its errors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/skills/progression/UnitsSkillsDictionary.h"
#include "tests/fixtures/TestWorld.h"

using game::SkillName;
using game::SkillsDecoderConfiguration;
using game::UnitsSkillsDictionary;
using Names = std::vector<std::string>;

namespace {

// Checks how a skin and a skill level become lists of model names, and how the same data is read
// from JSON. The helper builds a decoder whose names all start with the given tag, so an answer
// shows which decoder gave it. Its list holds AirCombo twice, and the name "never" must not come
// back: the first entry for a skill wins. The first test goes through the dictionary by skin, the
// second asks one decoder directly, and the third reads a good text and then feeds bad ones to the
// same dictionary.
SkillsDecoderConfiguration Decoder(const std::string& tag) {
  SkillsDecoderConfiguration decoder;
  // Each level is a pair of lists, active names first and passive names second; only the second
  // level has a passive name.
  decoder.DecodedSkills = {
      {SkillName::AirCombo, {{{tag + "air1"}, {}}, {{tag + "air2"}, {tag + "focus"}}, {{tag + "air3"}, {}}}},
      {SkillName::WebStrike, {}},
      {SkillName::AirCombo, {{{tag + "never"}, {}}}},
  };
  return decoder;
}

}  // namespace

TEST(UnitsSkillsDictionaryTest, EachSkinHasItsDecoderAndEveryOtherSkinTheDefault) {
  UnitsSkillsDictionary dictionary;
  dictionary.defaultDecoder = Decoder("default_");
  // "hero_night" is listed twice on purpose: the lookup must answer "night_air1" from the first
  // entry, not "second_air1".
  dictionary.skinDecoders = {
      {"hero_night", Decoder("night_")}, {"hero_gold", Decoder("gold_")}, {"hero_night", Decoder("second_")}};
  struct Case {
    std::string skin;
    std::string first;
  };
  // "Hero_Night" falls through to the default, so skins are matched with their case; an empty skin
  // is treated like an unlisted one.
  for (const Case& c : std::vector<Case>{{"hero_night", "night_air1"},
                                         {"hero_gold", "gold_air1"},
                                         {"hero", "default_air1"},
                                         {"", "default_air1"},
                                         {"Hero_Night", "default_air1"}})
    EXPECT_EQ(dictionary.GetDecoder(c.skin).GetActiveSkills(SkillName::AirCombo, 1), Names{c.first}) << c.skin;
}

TEST(UnitsSkillsDictionaryTest, ALevelPicksItsEntryClampedIntoTheList) {
  const SkillsDecoderConfiguration decoder = Decoder("");
  struct Case {
    SkillName skill;
    int level;
    Names active;
    Names passive;
  };
  // Levels count from 1, so level 2 reads the second entry. Outside the three entries the nearest
  // end is used: 8 gives "air3", while 0 and -4 give "air1".
  const std::vector<Case> cases = {
      {SkillName::AirCombo, 0, {"air1"}, {}},
      {SkillName::AirCombo, 1, {"air1"}, {}},
      {SkillName::AirCombo, 2, {"air2"}, {"focus"}},
      {SkillName::AirCombo, 3, {"air3"}, {}},
      {SkillName::AirCombo, 8, {"air3"}, {}},
      {SkillName::AirCombo, -4, {"air1"}, {}},
      {SkillName::WebStrike, 1, {}, {}},  // decoded without levels
      {SkillName::Evasion, 1, {}, {}},    // not decoded at all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decoder.GetActiveSkills(c.skill, c.level), c.active) << game::SkillNameText(c.skill) << " " << c.level;
    EXPECT_EQ(decoder.GetPassiveSkills(c.skill, c.level), c.passive) << game::SkillNameText(c.skill) << " " << c.level;
  }
}

TEST(UnitsSkillsDictionaryTest, ContentNamesSkillsByNameAndABadFileChangesNothing) {
  testing_support::TestWorld w;
  UnitsSkillsDictionary dictionary;
  engine::JsonReader reader("SkillDecoders.json");
  // The default decoder lists an active name and the skin's decoder a passive one, each leaving
  // out the other key, so this also shows that either list may be absent. The good read has to
  // come first: it is the state the bad texts below must leave alone.
  ASSERT_TRUE(dictionary.Read(reader, engine::Json::parse(R"({
      "defaultDecoder": {"DecodedSkills": [
          {"Name": "Evasion", "SkillLevels": [{"activeSkills": ["Dodge_skill_EvadeSkillModel"]}]}]},
      "skinDecoders": [{"skin": "hero_night", "decoder": {"DecodedSkills": [
          {"Name": "Evasion", "SkillLevels": [{"passiveSkills": ["Calm_passive_skill_SetStatsModel"]}]}]}}]})")));
  EXPECT_EQ(dictionary.GetDecoder("hero").GetActiveSkills(SkillName::Evasion, 1), Names{"Dodge_skill_EvadeSkillModel"});
  EXPECT_EQ(dictionary.GetDecoder("hero_night").GetPassiveSkills(SkillName::Evasion, 1),
            Names{"Calm_passive_skill_SetStatsModel"});

  struct Case {
    const char* json;
    // Searched for inside the error text, so a case may give the whole message or just the path to
    // the bad value.
    std::string error;
  };
  const std::vector<Case> cases = {
      {R"({"defaultDecoder": {"DecodedSkills": [{"Name": "Dodging"}]}})",
       "$.defaultDecoder.DecodedSkills[0].Name: expected a skill name such as \"Evasion\" (not \"Dodging\")"},
      {R"({"defaultDecoder": {"DecodedSkills": [{"Name": 1}]}})", "$.defaultDecoder.DecodedSkills[0].Name"},
      {R"({"skinDecoders": [{"skin": "x", "decoder": {"DecodedSkills": [{"Name": "Evasion", "SkillLevels": [{"activeSkills": "a"}]}]}}]})",
       "$.skinDecoders[0].decoder.DecodedSkills[0].SkillLevels[0].activeSkills"},
      {R"([])", "$: expected an object"},
  };
  for (const Case& c : cases) {
    // A new reader for each case, so the error checked belongs to this text and not to an earlier
    // one.
    engine::JsonReader bad("SkillDecoders.json");
    EXPECT_FALSE(dictionary.Read(bad, engine::Json::parse(c.json))) << c.json;
    // Must stop here when there is no error, because the next line dereferences it.
    ASSERT_TRUE(bad.Error()) << c.json;
    EXPECT_NE(bad.Error()->Text().find(c.error), std::string::npos) << bad.Error()->Text();
    EXPECT_EQ(dictionary.skinDecoders.size(), 1u);  // all or nothing
    // Two of the bad texts carry a defaultDecoder of their own, yet the name from the good read
    // still has to answer.
    EXPECT_EQ(dictionary.GetDecoder("hero").GetActiveSkills(SkillName::Evasion, 1),
              Names{"Dodge_skill_EvadeSkillModel"});
  }
}
