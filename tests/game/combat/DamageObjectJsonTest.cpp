// The content form of hit descriptions and the catalogue of named hits.

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "game/combat/DamageCatalogue.h"
#include "game/combat/DamageObjectJson.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;

namespace {

engine::Json Parse(const char* text) { return engine::Json::parse(text); }

TEST(DamageObjectJsonTest, ReadsEveryPartByNameAndKeepsDefaultsOfAbsentMembers) {
  testing_support::TestWorld w;
  engine::JsonReader reader("hit.json");
  DamageObjectPtr hit = DamageObjectJson::Read(Parse(R"({
      "attackTrigger": {"parameterName": "Attack", "parameterValue": 2},
      "data": {"damage": 18, "knockDown": true},
      "effects": {"hitAnimationIndex": 1, "effect": "heavy", "sound": "hit", "targetBone": "Head"},
      "collider": {"size": 1.2, "height": 1},
      "overridedData": {"reaction": "Stun", "direction": "Left", "duration": 2},
      "priority": 3, "finalState": "KNOCKDOWN", "skillInvoker": "Fatality"})"),
                                               reader);
  ASSERT_TRUE(hit) << reader.Error()->Text();
  EXPECT_EQ(hit->attackTrigger.parameterName, "Attack");
  EXPECT_EQ(hit->attackTrigger.parameterValue, 2);
  EXPECT_FLOAT_EQ(hit->data.damage, 18);
  EXPECT_TRUE(hit->data.knockDown);
  EXPECT_EQ(hit->effects.hitAnimationIndex, 1);
  EXPECT_EQ(hit->effects.evasionIndex, -1) << "absent members keep the description's defaults";
  EXPECT_TRUE(hit->effects.showFX);
  EXPECT_EQ(hit->effects.effect->tag, "heavy");
  EXPECT_EQ(hit->effects.sound->Key, "hit");
  EXPECT_EQ(hit->effects.targetBone, HumanBodyBones::Head);
  EXPECT_FLOAT_EQ(hit->collider.size, 1.2f);
  EXPECT_EQ(hit->overridedData.reaction, ReactionType::Stun);
  EXPECT_EQ(hit->overridedData.direction, DIRECTION::Left);
  EXPECT_FLOAT_EQ(hit->overridedData.duration, 2);
  EXPECT_EQ(hit->priority, 3);
  EXPECT_EQ(hit->finalState, UNITSTATE::KNOCKDOWN);
  EXPECT_EQ(hit->skillInvoker, SkillType::Fatality);
}

TEST(DamageObjectJsonTest, MalformedDescriptionsAreRejectedWithTheirPathAndTheOldOneKept) {
  struct Case {
    const char* json;
    const char* path;
  };
  const Case cases[] = {
      {R"({"data": {"damage": "ten"}})", "$.data.damage"},
      {R"({"effects": {"targetBone": "Tail"}})", "$.effects.targetBone"},
      {R"({"overridedData": {"reaction": "Dance"}})", "$.overridedData.reaction"},
      {R"({"skillInvoker": 2})", "$.skillInvoker"},
      {R"({"reactions": {"Reaction": "Wait"}})", "$.reactions"},
      {R"({"reactions": [{"Duration": 1}]})", "$.reactions[0]"},
      {R"([1, 2])", "$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    testing_support::TestWorld w;
    auto previous = std::make_shared<DamageObject>();
    previous->data.damage = 7;
    DamageObjectPtr target = previous;
    EXPECT_FALSE(DamageObjectJson::ReadInto(Parse(c.json), target, "hits.json"));
    EXPECT_EQ(target, previous);
    EXPECT_FLOAT_EQ(target->data.damage, 7);
    EXPECT_TRUE(w.log().Contains(engine::LogType::Error, std::string("hits.json: ") + c.path));
  }
}

TEST(DamageObjectJsonTest, AQueuedReactionListReadsEachRecordOfItsKindInOrder) {
  testing_support::TestWorld w;
  engine::JsonReader reader("hit.json");
  DamageObjectPtr hit = DamageObjectJson::Read(Parse(R"({"reactions": [
      {"Reaction": "Hit", "recoveryDuration": 0.5, "hitIndex": 1},
      {"Reaction": "Stun", "recoveryDuration": 2, "stunnAnimation": {"parameterName": "Stun", "parameterValue": 1}},
      {"Reaction": "FallDown", "damageWhenFall": {"data": {"damage": 4}}},
      {"Reaction": "StandUp"}]})"),
                                               reader);
  ASSERT_TRUE(hit) << reader.Error()->Text();
  const auto& list = hit->reactions.reactions;
  ASSERT_EQ(list.size(), 4u);
  const ReactionType expected[] = {ReactionType::Hit, ReactionType::Stun, ReactionType::FallDown, ReactionType::StandUp};
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->Reaction(), expected[i]) << i;

  // A kind without a content form yet is refused by name.
  engine::JsonReader second("hit.json");
  EXPECT_FALSE(DamageObjectJson::Read(Parse(R"({"reactions": [{"Reaction": "Hit"}, {"Reaction": "Wait"}]})"), second));
  ASSERT_TRUE(second.Error());
  EXPECT_NE(second.Error()->Text().find("$.reactions[1].Reaction"), std::string::npos) << second.Error()->Text();
}

TEST(DamageObjectJsonTest, TheCatalogueOfThisBuildHasTheHeroAndEnemyHits) {
  testing_support::TestWorld w;
  DamageCatalogue catalogue;
  EXPECT_TRUE(catalogue.Load(DamageCatalogue::DefaultContentPath()));
  for (const char* name : {"hero_jab", "hero_hook", "hero_uppercut", "enemy_punch"}) {
    const DamageObject* hit = catalogue.Get(name);
    ASSERT_NE(hit, nullptr) << name;
    EXPECT_GT(hit->data.damage, 0) << name;
    EXPECT_EQ(hit->skillInvoker, SkillType::Attack) << name;
    EXPECT_GT(hit->collider.size, 0) << name;
  }
  EXPECT_EQ(catalogue.Get("missing"), nullptr);
  EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
}

}  // namespace
