// The node-graph skill on the real hero: the shipped taunt graph plays, waits its clip and
// completes; interruptions enter the interrupt branch; two skills of one model keep their own
// graph; a graph that cannot run refuses its model, naming the file and the node; the
// nodes' missing-unit guard and the skill variables' file forms.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/LogType.h"
#include "engine/json/JsonReader.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/graph/SkillSharedVariables.h"
#include "game/skills/graph/TestSkill.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace {

using game::SkillStatus;
using game::UNITSTATE;
using skills_test::SkillWorld;

// Runs node-graph skills from two sources: the shipped taunt, loaded here by name, and small
// graphs given as JSON text, which ReadModel turns into models. A model then becomes a skill on a
// unit, and each skill carries its own graph, with a current node and named variables. The tests
// call Use, step the world so that control passes from node to node, and read the result from the
// graph, the unit's state, the animator and the log.
std::shared_ptr<game::ActiveSkillModel> TauntModel() {
  static const auto files = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
  return files("hero_taunt");
}

struct TestSkillFixture : ::testing::Test {
  SkillWorld f;
  // The EXPECT records a missing model but does not stop, hence the null test after it. The result
  // is also null when the skill is not a TestSkill, so callers assert on it.
  game::TestSkill* Taunt() {
    auto model = TauntModel();
    EXPECT_NE(model, nullptr);
    return model ? dynamic_cast<game::TestSkill*>(f.AddOwned(model)) : nullptr;
  }
  std::string Clip() { return f.hero->UnitAnimator()->Anim()->currentStateName(); }
  // Writes the graph to a file, then reads a model whose "context" names that file, so the graph
  // takes the same path as shipped content. Returns null when the model is refused. The error text
  // is written only on failure; a successful read leaves whatever it held before.
  std::shared_ptr<game::ActiveSkillModel> ReadModel(const std::string& graph, std::string* error) {
    // Each test writes its own file: ctest runs the tests of this file side by side.
    const std::string dir = ::testing::TempDir() + "/graph_model_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/bad.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the model's reader opens it.
    std::ofstream(file) << graph;
    auto node = engine::ParseJson(R"({"type": "TestSkillModel", "key": "Bad", "skillFamily": "Taunt", "context": ")" +
                                  file + "\"}");
    // This name labels the error text, while the JSON comes from the string above; a refusal must
    // mention it together with the place in the model.
    engine::JsonReader reader("skills/bad_taunt.json");
    auto model = game::ActiveSkillModelRegistry::Default().Read(*node, reader);
    if (reader.Error()) *error = reader.Error()->Text();
    return model;
  }
};

}  // namespace

TEST_F(TestSkillFixture, TheTauntGraphPlaysWaitsItsClipAndCompletes) {
  game::TestSkill* skill = Taunt();
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->Type(), game::SkillType::Attack);
  EXPECT_EQ(TauntModel()->SkillName(), "Test new generation of skills");
  ASSERT_TRUE(skill->IsAvailable());
  const float start = f.Now();
  skill->Use();
  // A single step is enough to pass the start node and enter the taunt, so the clip and the log
  // line are already there.
  f.w.Steps(1);
  EXPECT_EQ(Clip(), "Taunt_0");
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Warning, "Play animation Animation(Key:Taunt Value:0)"));
  auto* duration = skill->Context().Graph().Variable<engine::FloatSharedVariable>("Duration");
  ASSERT_NE(duration, nullptr);
  // The length of the wait: the run below must last at least this long. Its loop gives up after 3
  // s, so a graph that never completes fails the status check instead of hanging.
  EXPECT_FLOAT_EQ(duration->Value(), 0.9f);
  while (skill->Status() == SkillStatus::Running && f.Now() - start < 3) f.w.Steps(1);
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  // Start (a frame), the taunt (a frame), its clip, the idle (a frame).
  EXPECT_GE(f.Now() - start, 0.9f);
  // The 0.2 s above the clip's length leaves room for the frames that the start, taunt and idle
  // nodes take.
  EXPECT_LT(f.Now() - start, 1.1f);
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Warning, "SetState to IDLE"));
  EXPECT_EQ(f.State(), UNITSTATE::IDLE);
}

TEST_F(TestSkillFixture, InterruptingTheTauntEntersTheInterruptNodeAndStopsThere) {
  game::TestSkill* skill = Taunt();
  ASSERT_NE(skill, nullptr);
  skill->Use();
  // Five steps leave the graph inside the taunt's 0.9 s wait, so the interrupt arrives while a
  // node is still running.
  f.w.Steps(5);
  skill->Interrupt();
  EXPECT_EQ(skill->Status(), SkillStatus::Failed);
  ASSERT_NE(skill->Context().Graph().CurrentNode(), nullptr);
  EXPECT_EQ(skill->Context().Graph().CurrentNode()->Name(), "Interrupt");
  // Further steps show that the interrupted graph stays where it is: it neither leaves the node
  // nor goes on to the idle one, whose log line must be absent.
  f.w.Steps(10);
  EXPECT_EQ(skill->Context().Graph().CurrentNode()->Name(), "Interrupt");
  EXPECT_FALSE(f.w.log().Contains(engine::LogType::Warning, "SetState to IDLE"));
}

TEST_F(TestSkillFixture, TwoUnitsWithOneModelRunTheirOwnGraphs) {
  game::TestSkill* heroSkill = Taunt();
  game::AbstractUnit* enemy = f.w.Enemy({3, 0, 0});
  f.Equip(enemy);
  auto model = TauntModel();
  auto enemySkill = std::dynamic_pointer_cast<game::TestSkill>(model->CreateSkill(enemy));
  ASSERT_NE(heroSkill, nullptr);
  ASSERT_NE(enemySkill, nullptr);
  heroSkill->Use();
  f.w.Steps(3);
  // A graph has no current node until its skill is used. The hero's three steps must leave the
  // enemy's graph untouched, which a graph shared through the model would not.
  EXPECT_EQ(enemySkill->Context().Graph().CurrentNode(), nullptr);
  auto* heroUnit = heroSkill->Context().Graph().Variable<game::UnitSharedVariable>("Unit");
  auto* enemyUnit = enemySkill->Context().Graph().Variable<game::UnitSharedVariable>("Unit");
  EXPECT_EQ(heroUnit->Value().Get(), f.hero);
  // The variable holds its owner although the enemy's skill was never used, so the unit is bound
  // when the skill is created.
  EXPECT_EQ(enemyUnit->Value().Get(), enemy);
}

TEST_F(TestSkillFixture, AGraphThatCannotRunRefusesItsModelNamingFileAndNode) {
  std::string error;
  const auto model = ReadModel(R"({"nodes": [{"id": "start", "kind": "StartTaskNode"},
      {"id": "dance", "kind": "DanceTaskNode"}]})", &error);
  EXPECT_EQ(model, nullptr);
  // A refusal is reported twice: the log names the graph file and the node, while the reader's
  // error names the model file and the "context" field that led there.
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Error, R"(bad.json: node "dance": kind "DanceTaskNode" is not a node kind)"));
  EXPECT_NE(error.find("skills/bad_taunt.json"), std::string::npos) << error;
  EXPECT_NE(error.find("$.context"), std::string::npos) << error;

  // A missing unit is a guard at run time, not a refusal: nothing is played or set.
  ASSERT_NE(ReadModel(R"({"variables": [{"name": "Unit", "type": "Unit"}, {"name": "Stand", "type": "UNITSTATE", "value": "WALK"}],
      "nodes": [{"id": "start", "kind": "StartTaskNode"}, {"id": "play", "kind": "PlayAnimationTaskNode"},
                {"id": "set", "kind": "SetStateTaskNode", "settings": {"unitState": "WALK"}}],
      "links": [{"node": "start", "port": "next", "to": "play"}, {"node": "play", "port": "next", "to": "set"}]})", &error),
            nullptr);
  // A bad variable is enough to refuse the model, even in a graph without nodes; here the log
  // names the variable instead of a node.
  EXPECT_EQ(ReadModel(R"({"variables": [{"name": "Stand", "type": "UNITSTATE", "value": "FLYING"}]})", &error), nullptr);
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Error, R"(variable "Stand": "value" is a unit state name)"));
}

TEST_F(TestSkillFixture, NodesWithoutAUnitSayUnitNotInitializedAndChangeNothing) {
  std::string error;
  // "Nobody" is a declared Unit variable without a value, so the graph loads and both nodes meet
  // the missing unit only when they run. "D" starts at 3 so that a write to it can be seen.
  auto model = ReadModel(R"({"variables": [{"name": "Nobody", "type": "Unit"}, {"name": "D", "type": "float", "value": 3}],
      "nodes": [{"id": "start", "kind": "StartTaskNode"},
                {"id": "play", "kind": "PlayAnimationTaskNode", "settings": {"unit": "Nobody", "duration": "D"}},
                {"id": "set", "kind": "SetStateTaskNode", "settings": {"unit": "Nobody", "unitState": "WALK"}}],
      "links": [{"node": "start", "port": "next", "to": "play"}, {"node": "play", "port": "next", "to": "set"}]})", &error);
  ASSERT_NE(model, nullptr) << error;
  auto* skill = dynamic_cast<game::TestSkill*>(f.AddOwned(model));
  ASSERT_NE(skill, nullptr);
  skill->Use();
  f.w.Steps(5);
  // The guard does not fail the skill: each node reports the missing unit and passes control on,
  // giving one error per node, two in all.
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  EXPECT_EQ(f.w.log().Count(engine::LogType::Error, "unit not initialized"), 2);
  // The play node still writes its duration: with no clip played, the starting 3 becomes 0.
  EXPECT_FLOAT_EQ(skill->Context().Graph().Variable<engine::FloatSharedVariable>("D")->Value(), 0.f);
  // The set node names WALK, so a hero still in IDLE shows that it did not fall back to the
  // skill's owner.
  EXPECT_EQ(f.State(), UNITSTATE::IDLE);
}

TEST(SkillSharedVariablesTest, TextsAndUntypedWrites) {
  game::UnitSharedVariable unit;
  EXPECT_EQ(unit.ToString(), "(null)");
  // An empty any and a null pointer both count as "no unit" and are accepted; a value of another
  // type, such as the 3 below, is refused by returning false.
  EXPECT_TRUE(unit.SetValue(std::any()));
  EXPECT_TRUE(unit.SetValue(std::any(nullptr)));
  EXPECT_FALSE(unit.SetValue(std::any(3)));
  game::UnitStateSharedVariable state;
  // Set to something other than IDLE first, so that the reset below has a change to undo.
  state.Value(UNITSTATE::KNOCKDOWN);
  EXPECT_EQ(state.ToString(), "KNOCKDOWN");
  state.Reset();
  EXPECT_EQ(state.ToString(), "IDLE");
  game::AnimationTriggerSharedVariable trigger;
  EXPECT_EQ(trigger.ToString(), "(null)");
  trigger.Value(game::AnimatorTriggerInfo("Taunt", 0));
  // The same text appears in the log line that the taunt test looks for, so changing this format
  // breaks that check as well.
  EXPECT_EQ(trigger.ToString(), "Animation(Key:Taunt Value:0)");
}
