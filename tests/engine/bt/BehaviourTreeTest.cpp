// Behaviour trees: each node family's statuses over a few ticks, trees refused at load with
// the file and node named, queued events, typed variables and bound fields, restarts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bt/BehaviourTreeRunner.h"
#include "engine/bt/BtBuilder.h"
#include "engine/bt/BtLibrary.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A leaf that answers the letters of its "script" one per update (S, F, R; the last letter
// repeats) and counts its starts and ends.
class ScriptTask : public BtTask {
 public:
  // Ties the JSON member "script" to the field, which OnUpdate then reads at every update.
  void Bind(BtBuilder& b) override { b.Field("script", _script); }
  void OnStart() override { ++starts; }
  void OnEnd() override { ++ends; }
  // The index is clamped to the last letter, so "FS" answers F, S, S and so on. An empty script is
  // caught first, because size() - 1 would wrap around. It answers Failure, as does a letter other
  // than S or R.
  BtStatus OnUpdate() override {
    const std::string s = _script.Get();
    const char c = s.empty() ? 'F' : s[std::min(_step++, s.size() - 1)];
    return c == 'S' ? BtStatus::Success : c == 'R' ? BtStatus::Running : BtStatus::Failure;
  }
  // A leaf that is still running has one start more than it has ends; the tests tell a halted leaf
  // from a running one by this.
  int starts = 0, ends = 0;

 private:
  BtField<std::string> _script;
  // Not reset in OnStart, so a leaf started again goes on with its script. That is how "SSF" can
  // succeed in two runs and fail in the third.
  size_t _step = 0;
};

// A leaf that holds a share of `held` while it exists.
class HoldTask : public BtTask {
 public:
  // The number itself is not used; the tests read use_count(), which is one for this pointer plus
  // one for each living HoldTask.
  static inline std::shared_ptr<int> held = std::make_shared<int>(0);
  BtStatus OnUpdate() override { return BtStatus::Success; }

 private:
  // Copied when the task is made and released when it is destroyed, so a leaked node shows up as a
  // count that stays high.
  std::shared_ptr<int> _share = held;
};

// A leaf that sends an event to its own tree.
class SendTask : public BtTask {
 public:
  void Bind(BtBuilder& b) override { b.Field("eventName", _event); }
  BtStatus OnUpdate() override {
    // Sent from inside the tree's own tick, which lets a test check that a later node of the same
    // tick does not see it yet.
    Tree()->SendEvent(_event.Get());
    return BtStatus::Success;
  }

 private:
  BtField<std::string> _event;
};

// GoogleTest makes a new fixture for each test, so the world, the registrations and the library's
// globals start afresh.
struct BtFixture : ::testing::Test {
  TestWorld world;
  // Must stay declared after world: members are initialised in order, and the library is reached
  // through the world's engine.
  BtLibrary& library = BtLibrary::Of(world.engine());

  BtFixture() {
    // These names are what the JSON trees write under "task". They have to be registered before
    // Build, since a tree naming an unknown task is refused.
    library.RegisterTask<ScriptTask>("Script");
    library.RegisterTask<SendTask>("Send");
    library.RegisterTask<HoldTask>("Hold");
    // Lets variables be declared with the type "Tactic"; their values are set and held as ints.
    library.Types().Register("Tactic", BtKind::Enum);
  }
  // Returns null both for text that is not JSON, which also fails the test, and for a tree the
  // library refuses. In the second case the reasons go to errors if the caller passed a vector.
  // The path given here is the prefix the error messages are expected to carry.
  std::unique_ptr<BehaviourTree> Build(const std::string& text, std::vector<std::string>* errors = nullptr) {
    auto json = ParseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    return json ? library.Build(*json, "trees/test.json", errors) : nullptr;
  }
  static std::string Statuses(BehaviourTree& tree, int ticks) {
    std::string out;
    for (int i = 0; i < ticks; ++i) {
      const BtStatus s = tree.Tick();
      out += s == BtStatus::Success ? 'S' : s == BtStatus::Running ? 'R' : s == BtStatus::Failure ? 'F' : 'I';
    }
    return out;
  }
  ScriptTask* Script(BehaviourTree& tree, const std::string& id) {
    // Null when the id is not found or names another kind of task. The tree owns the leaf, so the
    // pointer must not outlive it.
    return dynamic_cast<ScriptTask*>(tree.FindTask(id));
  }
};

// Leaf("a", "FS") gives {"task":"Script","id":"a","script":"FS"}. Nothing is escaped, so neither
// argument may hold a quote or a backslash.
std::string Leaf(const char* id, const char* script) {
  return std::string(R"({"task":"Script","id":")") + id + R"(","script":")" + script + "\"}";
}

}  // namespace

TEST_F(BtFixture, NodeFamiliesAnswerTheirStatusesTickByTick) {
  struct Case {
    const char* name;
    std::string root;
    int ticks;
    const char* statuses;
    const char* watched;  // a leaf whose starts/ends are checked
    // Counted after all the ticks of the case. "inverter keeps running" expects 1 and 0 because
    // its leaf started once and has not ended.
    int starts, ends;
  };
  // The two selector cases with a running second branch differ in whether the first child is asked
  // again. Without abort, "FS" is read once: b runs on, and the S is never reached. With
  // lowerPriority, "FFS" is read at every tick: F starts b, F lets it run on, and S halts b and
  // makes the selector succeed in the third tick, hence "RRS" and one end for b. The repeaters
  // make one run per tick, so a count of 2 answers R and then S.
  const Case cases[] = {
      {"sequence resumes at its running child", R"({"task":"Sequence","children":[)" + Leaf("a", "S") + "," + Leaf("b", "R") + "]}",
       2, "RR", "a", 1, 1},
      {"sequence fails at the first failure", R"({"task":"Sequence","children":[)" + Leaf("a", "S") + "," + Leaf("b", "F") + "]}",
       1, "F", "b", 1, 1},
      {"selector succeeds at the first success", R"({"task":"Selector","children":[)" + Leaf("a", "F") + "," + Leaf("b", "S") + "]}",
       1, "S", "b", 1, 1},
      {"selector fails when all fail", R"({"task":"Selector","children":[)" + Leaf("a", "F") + "," + Leaf("b", "F") + "]}",
       1, "F", "a", 1, 1},
      {"selector without abort keeps its running branch",
       R"({"task":"Selector","children":[)" + Leaf("a", "FS") + "," + Leaf("b", "R") + "]}", 3, "RRR", "a", 1, 1},
      {"lower-priority abort halts the running branch",
       R"({"task":"Selector","abort":"lowerPriority","children":[)" + Leaf("a", "FFS") + "," + Leaf("b", "R") + "]}", 3, "RRS",
       "b", 1, 1},
      {"parallel runs while a child runs", R"({"task":"Parallel","children":[)" + Leaf("a", "S") + "," + Leaf("b", "RS") + "]}",
       2, "RS", "a", 1, 1},
      {"parallel fails at any failure and halts the rest",
       R"({"task":"Parallel","children":[)" + Leaf("a", "R") + "," + Leaf("b", "F") + "]}", 1, "F", "a", 1, 1},
      {"inverter swaps the ends", R"({"task":"Inverter","children":[)" + Leaf("a", "S") + "]}", 1, "F", "a", 1, 1},
      {"inverter keeps running", R"({"task":"Inverter","children":[)" + Leaf("a", "R") + "]}", 2, "RR", "a", 1, 0},
      {"return-success turns a failure", R"({"task":"ReturnSuccess","children":[)" + Leaf("a", "F") + "]}", 1, "S", "a", 1, 1},
      {"repeater counts its runs", R"({"task":"Repeater","count":2,"children":[)" + Leaf("a", "S") + "]}", 2, "RS", "a", 2, 2},
      {"repeater until failure", R"({"task":"Repeater","untilFailure":true,"children":[)" + Leaf("a", "SSF") + "]}", 3, "RRF",
       "a", 3, 3},
      {"repeater for ever ignores failures", R"({"task":"Repeater","children":[)" + Leaf("a", "F") + "]}", 3, "RRR", "a", 3, 3},
      {"a root that ended starts again", Leaf("a", "S"), 2, "SS", "a", 2, 2},
      {"wait 0 succeeds at the next tick", R"({"task":"Sequence","children":[{"task":"Wait","duration":0},)" + Leaf("a", "S") + "]}",
       2, "RS", "a", 1, 1},
  };
  for (const Case& c : cases) {
    auto tree = Build(R"({"root":)" + c.root + "}");
    ASSERT_TRUE(tree) << c.name;
    // Has to come before the counts are read, as the ticks are what start and end the leaves.
    EXPECT_EQ(Statuses(*tree, c.ticks), c.statuses) << c.name;
    // The watched leaf is the one whose counts tell a right run from a wrong one with the same
    // statuses, such as a finished child that was run again.
    ScriptTask* leaf = Script(*tree, c.watched);
    ASSERT_TRUE(leaf) << c.name;
    EXPECT_EQ(leaf->starts, c.starts) << c.name;
    EXPECT_EQ(leaf->ends, c.ends) << c.name;
  }
}

// A halt has to travel from the root down to whichever leaf is running, through every kind of
// parent listed here. It must also leave alone the siblings that have already ended, or their
// OnEnd would run twice.
TEST_F(BtFixture, RestartHaltsTheRunningBranchAtAnyDepth) {
  struct Case {
    const char* name;
    std::string root;
  };
  // After one tick "r" runs; "done" ended in that tick (a Restart must not end it again).
  const Case cases[] = {
      {"sequence past its first child", R"({"task":"Sequence","children":[)" + Leaf("done", "S") + "," + Leaf("r", "R") + "]}"},
      {"selector past its first child", R"({"task":"Selector","children":[)" + Leaf("done", "F") + "," + Leaf("r", "R") + "]}"},
      {"lower-priority selector", R"({"task":"Selector","abort":"lowerPriority","children":[)" + Leaf("done", "F") + "," +
                                      Leaf("r", "R") + "]}"},
      {"sequence inside a selector inside a repeater",
       R"({"task":"Repeater","children":[{"task":"Selector","children":[)" + Leaf("done", "F") +
           R"(,{"task":"Sequence","children":[{"task":"Wait","duration":0},)" + Leaf("r", "R") + "]}]}]}"},
      {"parallel", R"({"task":"Parallel","children":[)" + Leaf("done", "S") + "," + Leaf("r", "R") + "]}"},
      {"inverter", R"({"task":"Sequence","children":[)" + Leaf("done", "S") + R"(,{"task":"Inverter","children":[)" +
                       Leaf("r", "R") + "]}]}"},
  };
  for (const Case& c : cases) {
    auto tree = Build(R"({"root":)" + c.root + "}");
    ASSERT_TRUE(tree) << c.name;
    // The wait of 0 in the nested case needs a second tick to reach "r".
    tree->Tick();
    // In the nested case the first tick fails "done" and leaves the wait running; the second
    // finishes the wait and starts "r". In the others "r" merely runs on.
    tree->Tick();
    ScriptTask* running = Script(*tree, "r");
    ScriptTask* done = Script(*tree, "done");
    ASSERT_TRUE(running && done) << c.name;
    // Without a running leaf the checks after the restart would prove nothing, so the case stops
    // here.
    ASSERT_EQ(running->Status(), BtStatus::Running) << c.name;
    // Taken just before the restart, so that the comparison shows what Restart alone did.
    const int doneEnds = done->ends;
    tree->Restart();
    // Halting counts as an end: OnEnd runs once although the leaf never succeeded or failed.
    EXPECT_EQ(running->ends, 1) << c.name;
    EXPECT_EQ(running->Status(), BtStatus::Inactive) << c.name;
    EXPECT_EQ(done->ends, doneEnds) << c.name;
    // Restart only halts. The tree stays inactive until the next Tick starts it from the root.
    EXPECT_EQ(tree->Status(), BtStatus::Inactive) << c.name;
  }
}

TEST_F(BtFixture, CompareTasksApplyTheirOperation) {
  struct Case {
    const char* task;
    // JSON text for the variable's value. The tree declares v without a value, and this one is set
    // after the build, so the task has to read it through its binding.
    const char* value;
    const char* operation;  // null: the default
    const char* compareTo;
    BtStatus expected;
  };
  const Case cases[] = {
      {"CompareSharedFloat", "1.5", nullptr, "1.5", BtStatus::Success},
      {"CompareSharedFloat", "1.5", "!=", "1.5", BtStatus::Failure},
      {"CompareSharedFloat", "1.0", "<", "1.5", BtStatus::Success},
      {"CompareSharedFloat", "1.5", "<", "1.5", BtStatus::Failure},
      {"CompareSharedFloat", "1.5", "<=", "1.5", BtStatus::Success},
      {"CompareSharedFloat", "2.0", ">", "1.5", BtStatus::Success},
      {"CompareSharedFloat", "1.0", ">=", "1.5", BtStatus::Failure},
      {"CompareSharedInt", "3", ">=", "3", BtStatus::Success},
      {"CompareSharedInt", "3", "~", "3", BtStatus::Success},  // unknown reads as ==
      {"CompareSharedBool", "false", "<", "true", BtStatus::Failure},  // no order on bools: ==
      {"CompareSharedBool", "false", "!=", "true", BtStatus::Success},
  };
  for (const Case& c : cases) {
    // The declared type has to match the task's field, or the binding would be refused at load.
    const std::string type = std::string(c.task) == "CompareSharedFloat" ? "float"
                             : std::string(c.task) == "CompareSharedInt" ? "int"
                                                                         : "bool";
    // With a null operation the member is left out altogether, which is what puts the task's
    // default to use.
    const std::string op = c.operation ? std::string(R"(,"operation":")") + c.operation + "\"" : "";
    // For the first row this gives a float variable v and the root
    // {"task":"CompareSharedFloat","variable":{"var":"v"},"compareTo":1.5}.
    const std::string text = R"({"variables":[{"name":"v","type":")" + type + R"("}],"root":{"task":")" + c.task +
                             R"(","variable":{"var":"v"},"compareTo":)" + c.compareTo + op + "}}";
    auto tree = Build(text);
    ASSERT_TRUE(tree) << text;
    auto value = ParseJson(c.value);
    // The value must be held as the declared type, since SetVariableValue refuses a float for an
    // int.
    BtValue v = type == "float" ? BtValue(value->get<float>()) : type == "int" ? BtValue(value->get<int>()) : BtValue(value->get<bool>());
    ASSERT_TRUE(tree->SetVariableValue("v", v)) << text;
    EXPECT_EQ(tree->Tick(), c.expected) << text;
  }
  // An operation bound to a variable is read at every tick.
  auto bound = Build(R"({"variables":[{"name":"op","type":"string","value":"=="}],
      "root":{"task":"CompareSharedInt","variable":1,"compareTo":2,"operation":{"var":"op"}}})");
  ASSERT_TRUE(bound);
  // Compares 1 with 2: "==" fails here, and after the change to "<" the same tree succeeds without
  // being rebuilt.
  EXPECT_EQ(bound->Tick(), BtStatus::Failure);
  bound->SetVariableValue("op", std::string("<"));
  EXPECT_EQ(bound->Tick(), BtStatus::Success);
}

// Ownership is checked by counting shares: the nodes must go with their tree, and also when the
// build fails halfway.
TEST_F(BtFixture, ATreeEndsItsNodesWithIt) {
  // Measured rather than assumed to be 1, so the test holds whatever else has a share at this
  // point.
  const long before = HoldTask::held.use_count();
  auto tree = Build(R"({"root":{"task":"Sequence","children":[{"task":"Hold"},{"task":"Hold"}]}})");
  ASSERT_TRUE(tree);
  EXPECT_EQ(HoldTask::held.use_count(), before + 2);
  tree.reset();
  EXPECT_EQ(HoldTask::held.use_count(), before);
  // A refused tree ends the nodes it made too.
  EXPECT_FALSE(Build(R"({"root":{"task":"Sequence","children":[{"task":"Hold"},{"task":"Fly"}]}})"));
  EXPECT_EQ(HoldTask::held.use_count(), before);
}

TEST_F(BtFixture, WaitRunsForItsGameTime) {
  auto tree = Build(R"({"root":{"task":"Wait","duration":0.5}})");
  ASSERT_TRUE(tree);
  // The first tick starts the wait. After it 0.3 seconds are too few, while 0.3 + 0.25 = 0.55 is
  // past the 0.5 asked for. StepSeconds moves the game time; the tree is ticked by hand.
  EXPECT_EQ(tree->Tick(), BtStatus::Running);
  world.StepSeconds(0.3f);
  EXPECT_EQ(tree->Tick(), BtStatus::Running);
  world.StepSeconds(0.25f);
  EXPECT_EQ(tree->Tick(), BtStatus::Success);
}

TEST_F(BtFixture, BadTreesAreRefusedNamingFileAndNode) {
  struct Case {
    const char* name;
    const char* text;
    // The whole text of the first error, compared exactly. It is made of the file, the JSON path
    // of the node and the reason; for a missing root the path is empty, which leaves two colons in
    // a row.
    const char* error;
  };
  const Case cases[] = {
      {"unknown task", R"({"root":{"task":"Sequence","children":[{"task":"Fly"}]}})",
       "trees/test.json: $.root.children[0]: unknown task \"Fly\""},
      {"unknown variable type", R"({"variables":[{"name":"Unit","type":"Dragon"}],"root":{"task":"Wait"}})",
       "trees/test.json: $.variables[0]: variable \"Unit\" has unknown type \"Dragon\""},
      {"binding of another type", R"({"variables":[{"name":"n","type":"int"}],"root":{"task":"Wait","duration":{"var":"n"}}})",
       "trees/test.json: $.root: field \"duration\" expects float, variable \"n\" is int"},
      {"undeclared variable", R"({"root":{"task":"Wait","duration":{"var":"later"}}})",
       "trees/test.json: $.root: field \"duration\" binds to undeclared variable \"later\""},
      {"literal of another kind", R"({"root":{"task":"Wait","duration":"long"}})",
       "trees/test.json: $.root: field \"duration\" expects a float literal or a binding"},
      {"decorator with two children", R"({"root":{"task":"Inverter","children":[{"task":"Wait"},{"task":"Wait"}]}})",
       "trees/test.json: $.root: task \"Inverter\" takes one child, found 2"},
      {"no root", R"({"variables":[]})", "trees/test.json: : a tree needs a \"root\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Build(c.text, &errors)) << c.name;
    // Stops the test before front(), which is undefined on an empty vector.
    ASSERT_FALSE(errors.empty()) << c.name;
    EXPECT_EQ(errors.front(), c.error) << c.name;
  }
}

// The sender stands before the receiver in the sequence, so an event delivered at once would make
// the first tick succeed. The second tick sees the event queued by the first.
TEST_F(BtFixture, EventsAreSeenAtTheNextTickOnly) {
  auto tree = Build(R"({"root":{"task":"Sequence","children":[
      {"task":"Send","eventName":"TakeHit"},
      {"task":"HasReceivedEvent","eventName":"TakeHit"}]}})");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->Tick(), BtStatus::Failure);  // sent in this tick: not seen yet
  EXPECT_EQ(tree->Tick(), BtStatus::Success);  // seen at the next one
  auto other = Build(R"({"root":{"task":"HasReceivedEvent","eventName":"SetTactic"}})");
  // Sent between ticks, so the very next tick is the one that sees it.
  other->SendEvent("SetTactic");
  EXPECT_EQ(other->Tick(), BtStatus::Success);
  EXPECT_EQ(other->Tick(), BtStatus::Failure);  // consumed by the tick that saw it
}

TEST_F(BtFixture, VariablesAreTypedAndBoundFieldsWriteThem) {
  auto tree = Build(R"({"variables":[{"name":"series","type":"int","value":1},{"name":"Tactic","type":"Tactic"}],
      "root":{"task":"Sequence","children":[
        {"task":"IntOperation","variable":{"var":"series"},"value":2},
        {"task":"CompareSharedInt","variable":{"var":"series"},"compareTo":3},
        {"task":"SetSharedFloat","variable":{"global":"globalCooldown"},"value":4.5}]}})");
  ASSERT_TRUE(tree);
  // A sequence succeeds only if each child does, so this covers the whole chain: 1 + 2 is written
  // back to series, the comparison reads 3, and the global is set last.
  EXPECT_EQ(tree->Tick(), BtStatus::Success);
  EXPECT_EQ(std::get<int>(tree->Variables().Find("series")->value), 3);
  // The global is kept by the library and not by the tree, so it is looked up there.
  EXPECT_FLOAT_EQ(std::get<float>(library.Globals().Find("globalCooldown")->value), 4.5f);

  EXPECT_FALSE(tree->SetVariableValue("nobody", 1.0f));         // undeclared: ignored
  EXPECT_FALSE(tree->SetVariableValue("series", 2.0f));         // a float for an int: refused
  EXPECT_TRUE(tree->SetVariableValue("Tactic", 2));             // enumerations hold ints
  // The refused float has left the 3 from the tick in place.
  EXPECT_EQ(std::get<int>(tree->Variables().Find("series")->value), 3);
}

TEST_F(BtFixture, RunnerRestartsOnEnableAndPausesWhileDisabled) {
  GameObject* enemy = world.engine().CreateGameObject("Enemy");
  auto* runner = enemy->AddComponent<BehaviourTreeRunner>();
  runner->SetTree(Build(R"({"root":{"task":"Sequence","children":[)" + Leaf("a", "R") + "]}}"));
  // The runner holds the tree now, and the leaf stays valid as long as it keeps that tree. The
  // same leaf object is watched across the restart.
  ScriptTask* leaf = Script(*runner->Tree(), "a");
  world.StepFrames(3);
  // Three frames but one start, because a running leaf is resumed and not started again.
  EXPECT_EQ(leaf->starts, 1);
  runner->setEnabled(false);
  world.StepFrames(3);
  EXPECT_EQ(leaf->starts, 1);
  EXPECT_EQ(leaf->ends, 0);  // paused, not halted
  runner->setEnabled(true);  // a restart: the running leaf is halted and started again
  world.StepFrames(1);
  EXPECT_EQ(leaf->ends, 1);
  EXPECT_EQ(leaf->starts, 2);
}
