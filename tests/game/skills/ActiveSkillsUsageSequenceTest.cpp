// The hero's skill rules: their content form (models by name or inline, through the model
// registry), the lookups by family and by SkillName, and bad content.

#include "engine/core/LogType.h"
#include "game/core/ContentFiles.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "engine/core/ContentRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/assembly/UnitPreset.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using game::ActiveSkillModel;
using game::BUTTONSTATE;

// The smallest model the registry can hold. CreateSkill gives null, so these tests read models and
// look them up but never run a skill. ModelTypeName ends the model's SkillName: the key "Combo"
// gives "Combo_skill_PlainModel", the form the lookups below use.
struct PlainModel : ActiveSkillModel {
  const char* ModelTypeName() const override { return "PlainModel"; }
  std::shared_ptr<game::IActiveSkill> CreateSkill(game::AbstractUnit*) const override { return nullptr; }
};

// The reader the registry calls for "type": "PlainModel". The model adds no fields of its own, so
// the registry's shared base reader fills all of it. If that fails, null is returned in place of a
// half-filled model.
std::shared_ptr<ActiveSkillModel> ReadPlain(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<PlainModel>();
  if (!game::ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader)) return nullptr;
  return model;
}

// Text that does not parse fails the test and shows the text, then gives a default Json, so the
// optional is not dereferenced while empty and the test runs on.
engine::Json J(const std::string& text) {
  auto json = engine::ParseJson(text);
  EXPECT_TRUE(json.has_value()) << text;
  return json ? *json : engine::Json();
}

// Turns a lookup's result into keys that can be compared in one line. A null list gives an empty
// vector, so a failed lookup shows up as a mismatch and not a crash. Null and an empty list look
// the same here, so tests for "no entry" compare the pointer itself with nullptr.
std::vector<std::string> Keys(const std::vector<std::shared_ptr<ActiveSkillModel>>* models) {
  std::vector<std::string> out;
  if (models)
    for (const auto& m : *models) out.push_back(m->key);
  return out;
}

// The world is declared first, so it is built before the registry and the rules and destroyed
// after them. The constructor body registers the one model type before a test reads anything.
class ActiveSkillsUsageSequenceTest : public ::testing::Test {
 protected:
  ActiveSkillsUsageSequenceTest() { registry.Register("PlainModel", ReadPlain); }
  // Nothing is opened here: "rules.json" is only the label that starts the error messages, as in
  // "rules.json: $.skillsExecutionOrderByFamily[0]...".
  bool Read(const std::string& text) { return rules.Read(J(text), "rules.json", &registry); }
  // Matches a part of an error message, so a test can leave out the file label and check from the
  // "$" path on.
  bool Logged(const std::string& part) { return world.log().Contains(engine::LogType::Error, part); }

  testing_support::TestWorld world;
  game::ActiveSkillModelRegistry registry;
  game::ActiveSkillsUsageSequence rules;
};

TEST_F(ActiveSkillsUsageSequenceTest, ReadsModelsByNameAndInline) {
  ASSERT_TRUE(Read(R"({
    "models": {
      "Combo": {"type": "PlainModel", "key": "Combo", "skillFamily": "Attack", "cooldown": 0.4,
                "cooldownInAttacksSeries": 0.1, "attackSeriesCount": 3, "breakPriority": 2,
                "globalAttackPriority": 5, "isRange": true, "usageRange": [0.5, 2],
                "useButtonTrigger": "RELEASE"},
      "Dodge": {"type": "PlainModel", "key": "Dodge", "skillFamily": "Evade"}
    },
    "skillsExecutionOrderByFamily": [
      {"skillFamily": "Attack", "sequence": ["Combo", {"type": "PlainModel", "key": "Slam"}]},
      {"skillFamily": "Attack", "sequence": ["Dodge"]},
      {"skillFamily": "Evade", "sequence": ["Dodge"]}
    ],
    "skillRunsAsSequence": [{"skill": "Combo", "nextAvailableSkills": ["Dodge"]}],
    "skillInterruptors": [{"skill": {"type": "PlainModel", "key": "Combo"}, "nextAvailableSkills": ["Dodge", "Combo"]}]
  })"));

  // The first entry of a family wins.
  EXPECT_EQ(Keys(rules.GetSequence("Attack")), (std::vector<std::string>{"Combo", "Slam"}));
  // A family without an entry gives null, not an empty list, so callers must check the pointer
  // before they use it.
  EXPECT_EQ(rules.GetSequence("Web"), nullptr);
  const ActiveSkillModel& combo = *rules.GetSequence("Attack")->front();
  EXPECT_EQ(combo.skillFamily, "Attack");
  EXPECT_FLOAT_EQ(combo.cooldown, 0.4f);
  EXPECT_FLOAT_EQ(combo.cooldownInAttacksSeries, 0.1f);
  EXPECT_EQ(combo.attackSeriesCount, 3);
  EXPECT_EQ(combo.breakPriority, 2);
  EXPECT_EQ(combo.globalAttackPriority, 5);
  EXPECT_TRUE(combo.isRange);
  // The two array items become x and y in order: [0.5, 2] is x = 0.5 and y = 2.
  EXPECT_EQ(combo.usageRange, engine::Vector2(0.5f, 2));
  EXPECT_EQ(combo.useButtonTrigger, BUTTONSTATE::RELEASE);
  // One named model is one object wherever it is named.
  EXPECT_EQ(rules.GetSequence("Evade")->front(), rules.skillRunsAsSequence[0].nextAvailableSkills[0]);

  // Rules match the running skill's Key (its model's SkillName), not the model object: the
  // inline interrupt rule applies to the named Combo too.
  EXPECT_EQ(Keys(rules.GetAvailableSkillsForSequence("Combo_skill_PlainModel")), (std::vector<std::string>{"Dodge"}));
  // Both followers stay, Combo included: a skill may be listed among its own interruptors, while a
  // sequence rule drops the skill itself (see ASkillNeverChainsToItself).
  EXPECT_EQ(Keys(rules.GetAvailableSkillsForInterruption("Combo_skill_PlainModel")),
            (std::vector<std::string>{"Dodge", "Combo"}));
  // Dodge is only named as a follower and has no rule of its own, so the answer is null. An empty
  // skill name matches no rule either.
  EXPECT_EQ(rules.GetAvailableSkillsForSequence("Dodge_skill_PlainModel"), nullptr);
  EXPECT_EQ(rules.GetAvailableSkillsForSequence(""), nullptr);

  // Slam is written inline in the Attack sequence and is not in the models map, so FindModel has
  // to search the sequences too.
  EXPECT_EQ(rules.FindModel("Slam_skill_PlainModel")->key, "Slam");
  EXPECT_EQ(rules.FindModel("Dodge_skill_PlainModel"), rules.models.at("Dodge"));
  // The whole SkillName must match. The key Slam exists, but the type after "_skill_" differs, so
  // nothing is found.
  EXPECT_EQ(rules.FindModel("Slam_skill_Other"), nullptr);
}

// Each row breaks one thing beside a good Combo entry. Read returns false when it had to log an
// error, yet the good entries stay usable: false does not mean that there are no rules.
TEST_F(ActiveSkillsUsageSequenceTest, BadEntriesAreLoggedAndLeftOut) {
  struct Row {
    const char* json;
    const char* logged;
  };
  // The expected texts hold the JSON path of the bad value, with indices counted from 0: the 7 in
  // ["Combo", 7] is sequence[1]. The message for an unknown type also lists the registered types,
  // so registering another one in the fixture changes that text.
  const std::vector<Row> rows = {
      {R"({"skillsExecutionOrderByFamily": [{"skillFamily": "Attack", "sequence": ["Missing", "Combo"]}]})",
       "rules.json: $.skillsExecutionOrderByFamily[0].sequence[0]: expected the name of a skill model"},
      {R"({"models": {"Bad": {"type": "Unknown"}}, "skillsExecutionOrderByFamily": [{"skillFamily": "Attack", "sequence": ["Combo"]}]})",
       "$.models.Bad.type: expected a registered skill model type (PlainModel)"},
      {R"({"models": {"Bad": {"type": "PlainModel", "useButtonTrigger": "TAP"}}, "skillsExecutionOrderByFamily": [{"skillFamily": "Attack", "sequence": ["Combo"]}]})",
       "$.models.Bad.useButtonTrigger: expected a button phase"},
      {R"({"skillsExecutionOrderByFamily": [{"sequence": ["Combo"]}, {"skillFamily": "Attack", "sequence": ["Combo"]}]})",
       "$.skillsExecutionOrderByFamily[0].skillFamily: expected the name of a skill family"},
      {R"({"skillsExecutionOrderByFamily": [{"skillFamily": "Attack", "sequence": ["Combo", 7]}]})",
       "$.skillsExecutionOrderByFamily[0].sequence[1]: expected a skill model name or an inline skill model"},
      {R"({"skillsExecutionOrderByFamily": [{"skillFamily": "Attack", "sequence": ["Combo"]}], "skillInterruptors": {}})",
       "$.skillInterruptors: expected an array"},
  };
  const std::string combo = R"("Combo": {"type": "PlainModel", "key": "Combo"})";
  // One rules object serves all the rows, so each Read must replace what the row before it left.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.json);
    // A row starts with its opening brace at index 0, so position 1 is just inside the object. A
    // row with its own models gets Combo right after the brace that opens them. Both insertions
    // end in a comma, so a new row needs at least one member after that point to stay valid JSON.
    std::string text = row.json;
    // Every row defines Combo next to what it breaks.
    if (text.find("\"models\"") == std::string::npos) text.insert(1, "\"models\": {" + combo + "}, ");
    else text.insert(text.find('{', text.find("\"models\"")) + 1, combo + ", ");
    EXPECT_FALSE(Read(text));
    EXPECT_TRUE(Logged(row.logged));
    // Only the bad part is dropped: ["Missing", "Combo"] and ["Combo", 7] both become ["Combo"].
    // The entry without a family goes as a whole, and the Attack entry after it still counts.
    EXPECT_EQ(Keys(rules.GetSequence("Attack")), (std::vector<std::string>{"Combo"}));
  }
}

TEST_F(ActiveSkillsUsageSequenceTest, ASkillNeverChainsToItself) {
  EXPECT_FALSE(Read(R"({
    "models": {"Combo": {"type": "PlainModel", "key": "Combo"}, "Dodge": {"type": "PlainModel", "key": "Dodge"}},
    "skillRunsAsSequence": [{"skill": "Combo", "nextAvailableSkills": ["Combo", "Dodge"]}]
  })"));
  // The message gives the full SkillName, not the key under which the document names the model.
  EXPECT_TRUE(Logged("the skill Combo_skill_PlainModel cannot follow itself"));
  // The rule survives without the offending follower: ["Combo", "Dodge"] becomes ["Dodge"].
  EXPECT_EQ(Keys(rules.GetAvailableSkillsForSequence("Combo_skill_PlainModel")), (std::vector<std::string>{"Dodge"}));
}

TEST_F(ActiveSkillsUsageSequenceTest, NamesOutsideTheFileComeFromTheResolver) {
  auto shared = std::make_shared<PlainModel>();
  shared->key = "Evade";
  // The document has no models, so "Evade" can only come from the resolver in the last argument.
  // The lambda holds shared by reference, which is fine because shared outlives the Read call.
  ASSERT_TRUE(rules.Read(J(R"({"skillsExecutionOrderByFamily": [{"skillFamily": "Evade", "sequence": ["Evade"]}]})"),
                         "rules.json", &registry,
                         [&shared](const std::string& name) { return name == "Evade" ? shared : nullptr; }));
  // The sequence holds the very object the resolver returned, not a copy, which is what lets
  // several users share one model.
  EXPECT_EQ(rules.GetSequence("Evade")->front(), shared);
}

TEST_F(ActiveSkillsUsageSequenceTest, AFileThatCannotBeReadLeavesNoRules) {
  // A good read comes first so that there are rules to lose. Without it, the checks below would
  // pass on an object that was empty from the start.
  ASSERT_TRUE(Read(R"({"models": {"Combo": {"type": "PlainModel", "key": "Combo"}},
                       "skillsExecutionOrderByFamily": [{"skillFamily": "Attack", "sequence": ["Combo"]}]})"));
  // A failed load clears the earlier rules and does not keep them as a fallback, so the caller
  // must act on the false result.
  EXPECT_FALSE(rules.Load("/nonexistent/activeSkillsSequence.json", &registry));
  EXPECT_EQ(rules.GetSequence("Attack"), nullptr);
  EXPECT_TRUE(rules.models.empty());
}

TEST(ActiveSkillModelRegistryTest, RegistrationsAndReads) {
  testing_support::TestWorld world;
  game::ActiveSkillModelRegistry registry;
  EXPECT_TRUE(registry.Register("PlainModel", ReadPlain));
  // A type name can be registered once. A taken name, an empty name and a null reader are each
  // refused with false.
  EXPECT_FALSE(registry.Register("PlainModel", ReadPlain));
  EXPECT_FALSE(registry.Register("", ReadPlain));
  EXPECT_FALSE(registry.Register("NoReader", nullptr));
  // The refused calls leave no trace in the list of types.
  EXPECT_EQ(registry.TypeNames(), (std::vector<std::string>{"PlainModel"}));
  EXPECT_TRUE(world.log().Contains(engine::LogType::Error, "Skill model type PlainModel is registered already"));

  engine::JsonReader reader("models.json");
  // Without a "type" the registry cannot choose a reader, so it returns null and leaves the reason
  // in the JsonReader.
  EXPECT_EQ(registry.Read(J(R"({"key": "Jab"})"), reader), nullptr);
  // Stops the test here if no error was kept, since the next line dereferences it.
  ASSERT_TRUE(reader.Error());
  EXPECT_EQ(reader.Error()->Text(), "models.json: $.type: expected the name of a skill model type, found nothing");
}

}  // namespace

namespace {

TEST(ActiveSkillsUsageSequenceContentTest, TheGamesRulesLoadCleanly) {
  testing_support::TestWorld world;
  game::ActiveSkillsUsageSequence rules;
  EXPECT_TRUE(rules.Load(game::ActiveSkillsUsageSequence::DefaultContentPath(), nullptr,
                         game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath(game::ContentFiles::SkillModels))));
  // Load's result alone is not enough: the content must also load without a single logged error.
  EXPECT_EQ(world.log().Count(engine::LogType::Error), 0);
  const auto* attack = rules.GetSequence("Attack");
  // The size and null check guards the indexing below. The three names are pinned by position, so
  // a change of order in the content's Attack sequence has to be made here too.
  ASSERT_TRUE(attack && attack->size() == 3);
  EXPECT_EQ(attack->front()->SkillName(), "AirCombo1_skill_AirLauncherAttackSkillModel");
  EXPECT_EQ((*attack)[1]->SkillName(), "GroundedAttack_skill_GroundedAttackSkillModel");
  EXPECT_EQ(attack->back()->SkillName(), "HeroMeleeCombo_skill_AttackSkillModel");
  for (const auto& model : *attack) {
    EXPECT_EQ(model->skillFamily, "Attack");
    EXPECT_EQ(model->useButtonTrigger, BUTTONSTATE::PRESS);
  }
  // Every family's skill belongs to that family.
  for (const auto& entry : rules.skillsExecutionOrderByFamily)
    for (const auto& model : entry.sequence) EXPECT_EQ(model->skillFamily, entry.skillFamily) << model->SkillName();
}

TEST(ActiveSkillsUsageSequenceContentTest, ModelFileNamesStayInsideTheirFolder) {
  testing_support::TestWorld world;
  auto resolve = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath(game::ContentFiles::SkillModels));
  // A name with path parts is refused and logged. A plain name without a model file gives null as
  // well, so users of a resolver must handle null.
  EXPECT_EQ(resolve("../units/hero"), nullptr);
  EXPECT_EQ(resolve("missing_model"), nullptr);
  EXPECT_TRUE(world.log().Contains(engine::LogType::Error, "Skill model name ../units/hero is not a model file name"));
  EXPECT_EQ(resolve("hero_melee_combo"), resolve("hero_melee_combo"));  // one model per file
}

TEST(ActiveSkillsUsageSequenceContentTest, OneModelFileIsOneModelWhereverItIsNamed) {
  testing_support::TestWorld world;
  const std::string folder = engine::ContentPath("skills");
  // Two resolvers of one folder (the loadout's and the rules') share the model objects.
  auto first = game::ActiveSkillsUsageSequence::ModelFiles(folder);
  // The two resolvers are made separately, so the sharing cannot rest on state held by just one of
  // them.
  auto second = game::ActiveSkillsUsageSequence::ModelFiles(folder);
  EXPECT_EQ(first("hero_melee_combo").get(), second("hero_melee_combo").get());
  // The hero's preset and the game's rules name the same object.
  const game::UnitPreset hero = game::UnitPreset::Load("../../config/playerUnit");
  // Guards front() and back() below, which are undefined on an empty list.
  ASSERT_FALSE(hero.skills.activeSkills.empty());
  const auto* attack = game::ActiveSkillsUsageSequence::Default()->GetSequence("Attack");
  ASSERT_TRUE(attack && attack->size() == 3);
  // The pointers are compared, not the keys: an equal copy would fail. The combo comes last in
  // both lists, but the hero's first skill is the second of the rules, because the air combo leads
  // there.
  EXPECT_EQ(hero.skills.activeSkills.back().skillModel.get(), attack->back().get()) << "the melee combo";
  EXPECT_EQ(hero.skills.activeSkills.front().skillModel.get(), (*attack)[1].get()) << "the grounded attack";
}

}  // namespace
