// The content form of hit descriptions and the catalogue of named hits.

#include <gtest/gtest.h>

#include "game/combat/reactions/AirLaunchReactionData.h"
#include "game/combat/reactions/DefenceReactionData.h"
#include "game/combat/reactions/DropWeaponReactionData.h"
#include "game/combat/reactions/SetGravityReactionData.h"
#include "game/combat/reactions/TweenedFallDownReactionData.h"
#include "game/combat/reactions/WaitForSecondsReactionData.h"
#include "game/combat/reactions/WebDisableReactionData.h"

#include "engine/json/Json.h"
#include "game/combat/DamageCatalogue.h"
#include "game/combat/DamageObjectJson.h"
#include "tests/fixtures/TestWorld.h"
#include "engine/anim/AnimatorPresetLibrary.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"
#include "game/units/UnitAnimatorPreset.h"

using namespace game;

namespace {

engine::Json Parse(const char* text) { return engine::Json::parse(text); }

// One record sets members of each group, and the checks then mix values that were given with two
// that were not. evasionIndex and showFX are absent from the JSON, so they show that reading a
// group with some members present does not clear the rest of it.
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
  // This has to be an ASSERT because the lines below dereference hit. The message after it is
  // evaluated only on failure, so reader.Error() is not dereferenced when the read succeeds.
  ASSERT_TRUE(hit) << reader.Error()->Text();
  EXPECT_EQ(hit->attackTrigger.parameterName, "Attack");
  EXPECT_EQ(hit->attackTrigger.parameterValue, 2);
  EXPECT_FLOAT_EQ(hit->data.damage, 18);
  EXPECT_TRUE(hit->data.knockDown);
  EXPECT_EQ(hit->effects.hitAnimationIndex, 1);
  EXPECT_EQ(hit->effects.evasionIndex, -1) << "absent members keep the description's defaults";
  EXPECT_TRUE(hit->effects.showFX);
  // The JSON gives effect and sound as plain strings. They come back as objects reached through
  // pointers, with the string in tag for the one and in Key for the other.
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

// Each case breaks one description, and ReadInto must return false, log the file name with the
// JSON path, and leave the caller's pointer and its object as they were.
TEST(DamageObjectJsonTest, MalformedDescriptionsAreRejectedWithTheirPathAndTheOldOneKept) {
  struct Case {
    const char* json;
    const char* path;
  };
  // The path goes as deep as the fault can be placed. A wrong value names its member, a record
  // without its Reaction names its index in the list, a reactions value that is not a list names
  // reactions itself, and a root that is not an object gives just "$". The number given for
  // skillInvoker is refused, since that member is read from a name.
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
    // The log searched at the end is reached through this world, which is built anew for each
    // case. That matters for the last case, whose expected text "hits.json: $" is also the
    // beginning of all the others.
    testing_support::TestWorld w;
    auto previous = std::make_shared<DamageObject>();
    previous->data.damage = 7;
    DamageObjectPtr target = previous;
    EXPECT_FALSE(DamageObjectJson::ReadInto(Parse(c.json), target, "hits.json"));
    // Comparing the pointers shows that target was not replaced, and comparing the damage shows
    // that the old object was not partly filled in place. Either check alone would miss the other
    // failure.
    EXPECT_EQ(target, previous);
    EXPECT_FLOAT_EQ(target->data.damage, 7);
    EXPECT_TRUE(w.log().Contains(engine::LogType::Error, std::string("hits.json: ") + c.path));
  }
}

// Records must come out in the order of the JSON array, because the test compares them by index.
// The FallDown record also carries a whole hit description of its own in damageWhenFall.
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
  // The loop below indexes expected by the list's size, so a longer list would read past the end
  // of that array if this did not stop the test.
  ASSERT_EQ(list.size(), 4u);
  const ReactionType expected[] = {ReactionType::Hit, ReactionType::Stun, ReactionType::FallDown, ReactionType::StandUp};
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->Reaction(), expected[i]) << i;

  // A bad field of a record is refused with its path.
  struct Bad {
    const char* record;
    const char* path;
  };
  const Bad bad[] = {
      {R"({"Reaction": "DropWeapon", "CompleteState": "FLYING"})", "$.reactions[1].CompleteState"},
      {R"({"Reaction": "WebDisable", "avatarMeshElement": "Cape"})", "$.reactions[1].avatarMeshElement"},
      {R"({"Reaction": "AirLaunch", "heightCurveData": 3})", "$.reactions[1].heightCurveData"},
      {R"({"Reaction": "Wait", "Duration": "long"})", "$.reactions[1].Duration"},
  };
  // Each bad record is placed after a valid Hit record, which is why the expected paths say
  // reactions[1]. This shows that the index in the path is the record's real position and not a
  // fixed zero.
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.record);
    engine::JsonReader second("hit.json");
    // The joined string is a temporary that lives until the end of this full expression, so the
    // pointer from c_str() is still valid while Parse reads it.
    EXPECT_FALSE(DamageObjectJson::Read(
        Parse((std::string(R"({"reactions": [{"Reaction": "Hit"}, )") + b.record + "]}").c_str()), second));
    ASSERT_TRUE(second.Error());
    // The path is searched for within the text, so the wording around it can change without
    // breaking the test.
    EXPECT_NE(second.Error()->Text().find(b.path), std::string::npos) << second.Error()->Text();
  }
}

// Covers the fields of kinds that the queued list test does not read successfully. The position of
// a record in this array decides which cast is applied to it below, so records and casts must be
// reordered together.
TEST(DamageObjectJsonTest, EveryReactionKindHasAContentForm) {
  testing_support::TestWorld w;
  engine::JsonReader reader("hit.json");
  DamageObjectPtr hit = DamageObjectJson::Read(Parse(R"({"reactions": [
      {"Reaction": "Evade", "damageForEvade": {"data": {"damage": 3}}},
      {"Reaction": "Defence", "minimalDuration": 0.4},
      {"Reaction": "AirLaunch", "hitInfo": {"parameterName": "AirLaunch", "parameterValue": 1},
       "heightCurveData": {"curve": [[0, 0, 1, 1], [1, 1, 1, 1]], "valueScaler": 2.5}, "fallDownIndex": 4},
      {"Reaction": "TweenFallDown", "fallHeight": 4, "fallDuration": 1, "groundHitDamage": {"data": {"damage": 6}}},
      {"Reaction": "TweedLand", "fallHeight": 2, "fallAnimation": {"parameterName": "AirFall", "parameterValue": 0}},
      {"Reaction": "WebDisable", "disableDuration": 3, "avatarMeshElement": "Web"},
      {"Reaction": "DropWeapon", "DestroyWeapon": true, "DropForce": [1, 2, 0], "DropAll": true, "CompleteState": "HIT"},
      {"Reaction": "SetGravity", "gravity": false},
      {"Reaction": "Wait", "Duration": 0.5}]})"),
                                               reader);
  ASSERT_TRUE(hit) << reader.Error()->Text();
  const auto& list = hit->reactions.reactions;
  ASSERT_EQ(list.size(), 9u);
  // static_cast does not check the type at run time. If list[0] were another kind of record, this
  // would be undefined behaviour and not a clean test failure.
  EXPECT_FLOAT_EQ(static_cast<EvadeReactionData&>(*list[0]).damageForEvade->data.damage, 3);
  EXPECT_EQ(list[1]->Reaction(), ReactionType::Defence);
  EXPECT_FLOAT_EQ(static_cast<DefenceReactionData&>(*list[1]).minimalDuration, 0.4f);
  const auto& launch = static_cast<AirLaunchReactionData&>(*list[2]);
  EXPECT_EQ(launch.hitInfo.parameterValue, 1);
  EXPECT_FLOAT_EQ(launch.heightCurveData.valueScaler, 2.5f);
  EXPECT_EQ(launch.fallDownIndex, 4);
  const auto& fall = static_cast<TweenedFallDownReactionData&>(*list[3]);
  EXPECT_EQ(fall.Reaction(), ReactionType::TweenFallDown);
  EXPECT_FLOAT_EQ(fall.fallHeight, 4);
  EXPECT_FLOAT_EQ(fall.groundHitDamage->data.damage, 6);
  EXPECT_EQ(list[4]->Reaction(), ReactionType::TweedLand);
  EXPECT_EQ(static_cast<WebDisableReactionData&>(*list[5]).avatarMeshElement, AvatarMeshElement::Web);
  const auto& drop = static_cast<DropWeaponReactionData&>(*list[6]);
  EXPECT_TRUE(drop.DestroyWeapon && drop.DropAll);
  EXPECT_EQ(drop.CompleteState, UNITSTATE::HIT);
  // DropForce is written as an array of three numbers in x, y, z order, so [1, 2, 0] gives 2 for
  // y.
  EXPECT_FLOAT_EQ(drop.DropForce.y, 2);
  EXPECT_FALSE(static_cast<SetGravityReactionData&>(*list[7]).gravity);
  EXPECT_FLOAT_EQ(static_cast<WaitForSecondsReactionData&>(*list[8]).Duration, 0.5f);
}

// Reads the real content file, not a fixture, so renaming or removing one of the four hits listed
// here fails the test.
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
  // An unknown name gives a null pointer, so callers have to test the result before using it.
  EXPECT_EQ(catalogue.Get("missing"), nullptr);
  EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
}

// An enemy that evades a hit evades for the length its own animator gives the hit's trigger:
// every hero hit an enemy can evade (an attack blow) has that length in every enemy animator
// the shipped units use, so no evade plays for no time with an error.
TEST(DamageObjectJsonTest, EveryEvadableHeroHitHasALengthInTheEnemyAnimators) {
  testing_support::TestWorld w;
  DamageCatalogue catalogue;
  ASSERT_TRUE(catalogue.Load(DamageCatalogue::DefaultContentPath()));
  // The catalogue is asked for one hit at a time by name, so the names to ask for are taken from
  // the top-level keys of the same file.
  const std::optional<engine::Json> hits = engine::ReadJsonFile(DamageCatalogue::DefaultContentPath());
  ASSERT_TRUE(hits && hits->is_object());
  engine::AnimatorPresetLibrary animators;
  animators.LoadFolder(engine::ContentPath(ContentFiles::Animators));
  int checked = 0;
  for (const char* animatorName : {"melee_enemy"}) {
    std::shared_ptr<const engine::AnimatorPreset> animator = animators.Get(animatorName);
    ASSERT_TRUE(animator) << animatorName;
    const UnitAnimatorPreset preset(animator);
    for (const auto& [name, body] : hits->items()) {
      const DamageObject* hit = catalogue.Get(name);
      // The null test comes first because the later conditions dereference hit. rfind with
      // position 0 can match only at the start, so it works as a prefix test: "hero_jab" gives 0
      // and stays, while "enemy_punch" gives npos and is skipped.
      if (!hit || name.rfind("hero_", 0) != 0 || hit->skillInvoker != SkillType::Attack ||
          hit->attackTrigger.parameterName.empty())
        continue;
      EXPECT_GT(preset.GetDuration(hit->attackTrigger), 0) << animatorName << " has no length for " << name;
      ++checked;
    }
  }
  // Without this the test would pass when the filter skipped every hit. The counter grows once for
  // each pair of hit and animator, so with a second animator in the list two hits would be enough
  // to reach 4, and the limit would need raising.
  EXPECT_GE(checked, 4);
  EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
}

}  // namespace
