// Node graphs: graphs run from their files (sequence, waits, the interrupt branch, shared
// variables written by one node and read by the next), each user's copy apart, graphs refused
// at load with the file and node named, and the shared variables' binding rules.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/core/Time.h"
#include "engine/graph/GenericSharedVariable.h"
#include "engine/graph/GraphSettings.h"
#include "engine/graph/NodeGraphTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Builds small node graphs from JSON text, runs them as coroutines in a TestWorld and compares
// what their nodes wrote into a shared trace. The path is text to asset, asset to a copy with its
// own nodes and values, then Start and a coroutine on OnUpdate, with world steps moving time on.
// This component is there to carry those coroutines. A second path takes graphs that must be
// refused and checks the error texts, and the last test leaves graphs aside to check shared
// variables bound to the properties of a plain struct.
struct Host : Component {};

// A node of the test graphs. Its kind sets role and ports: "Start" (entry, no input), "Step"
// and "OnInterrupt" (the interrupt entry, only "next"). Entering writes "name@time" into the
// trace; its update adds "add" into "to" (when both are set), then waits "duration" seconds
// (one frame without it).
class TestNode : public GraphNode {
 public:
  TestNode(GraphNodeRole role, std::vector<std::string>* trace) : _role(role), _trace(trace) {}
  // An entry has no input, so a link that leads to it is refused at load. An interrupt entry has
  // an input but no "interrupt" output, so no interrupt branch can start from it.
  GraphPorts Ports() const override {
    if (_role == GraphNodeRole::InterruptEntry) return {{"input"}, {{"next"}}};
    GraphPorts ports{{}, {{"next"}, {"interrupt", true}}};
    if (_role == GraphNodeRole::Plain) ports.inputs = {"input"};
    return ports;
  }
  GraphNodeRole Role() const override { return _role; }
  std::string DefaultName() const override { return Kind(); }
  // A setting holds the name of a graph variable, and the pointer is set to that variable, so
  // nodes that name the same one share its value. A setting left out leaves the pointer null,
  // which Update checks for.
  void ReadSettings(GraphSettings& s) override {
    s.Variable("duration", _duration);
    s.Variable("add", _add);
    s.Variable("to", _to);
  }
  void Enter() override { _trace->push_back(fmt::format("{}@{:.1f}", Name(), Time::time())); }
  Routine OnUpdate() override { return Update(this); }

 private:
  // The coroutine frame keeps only the pointer passed in, so the node has to live as long as the
  // routine does.
  static Routine Update(TestNode* node) {
    // The addition comes before the wait, so an interrupt during the wait does not undo it: in the
    // chain, b has already made Sum 6 when it is interrupted.
    if (node->_add && node->_to) node->_to->Value(node->_to->Value() + node->_add->Value());
    if (node->_duration)
      co_await Seconds(node->_duration->Value());
    else
      co_await NextFrame{};
  }
  GraphNodeRole _role;
  std::vector<std::string>* _trace;
  FloatSharedVariable* _duration = nullptr;
  IntSharedVariable* _add = nullptr;
  IntSharedVariable* _to = nullptr;
};

struct NodeGraphFixture : ::testing::Test {
  TestWorld world;
  // Members are initialised in the order they are declared: the object needs the world, and the
  // host needs the object.
  GameObject* obj = world.engine().CreateGameObject("host");
  Host* host = obj->AddComponent<Host>();
  NodeGraphTypes types;
  std::vector<std::string> trace;

  NodeGraphFixture() {
    // Returns a factory for one role. Each call of it makes a new node, and all of them write to
    // the fixture's one trace, which keeps the order across nodes.
    auto kind = [this](GraphNodeRole role) {
      return [this, role] { return std::make_unique<TestNode>(role, &trace); };
    };
    types.RegisterNode("Start", kind(GraphNodeRole::Entry));
    types.RegisterNode("Step", kind(GraphNodeRole::Plain));
    types.RegisterNode("OnInterrupt", kind(GraphNodeRole::InterruptEntry));
  }
  std::shared_ptr<const NodeGraphAsset> Asset(const std::string& text) {
    auto json = ParseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    return json ? NodeGraphAsset::FromJson(types, *json, "skills/graphs/test.json") : nullptr;
  }
  // For graphs that must be refused: the text has to parse and the build has to fail, so the
  // errors concern the graph and not the JSON syntax.
  std::vector<std::string> Errors(const std::string& text) {
    std::vector<std::string> errors;
    auto json = ParseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    EXPECT_EQ(types.Build(*json, "skills/graphs/bad.json", &errors), nullptr) << text;
    return errors;
  }
};

// "start" → "a" → "b" (with "a" interruptible into "c" → "d"), the graph most rows use.
const char* const kChain = R"({
  "variables": [ {"name": "Sum", "type": "int", "value": 1}, {"name": "Inc", "type": "int", "value": 2},
                 {"name": "Half", "type": "float", "value": 0.5} ],
  "nodes": [ {"id": "start", "kind": "Start"},
             {"id": "a", "kind": "Step", "name": "A", "settings": {"add": "Inc", "to": "Sum"}},
             {"id": "b", "kind": "Step", "name": "B", "settings": {"add": "Sum", "to": "Sum", "duration": "Half"}},
             {"id": "c", "kind": "Step", "name": "C", "settings": {"add": "Inc", "to": "Sum"}},
             {"id": "d", "kind": "Step", "name": "D"},
             {"id": "i", "kind": "OnInterrupt", "name": "I"} ],
  "links": [ {"node": "start", "port": "next", "to": "a"}, {"node": "a", "port": "next", "to": "b"},
             {"node": "a", "port": "interrupt", "to": "c"}, {"node": "c", "port": "next", "to": "d"} ] })";

}  // namespace

TEST_F(NodeGraphFixture, GraphsRunToTheirExpectedTraces) {
  struct Case {
    const char* what;
    std::string graph;
    float interruptAt;  // seconds; below 0: never
    std::vector<std::string> trace;
    int sum;  // "Sum" after the run
  };
  // A graph without an entry still loads; running it ends without entering a node.
  const std::string noStart = R"({"nodes": [{"id": "a", "kind": "Step"}]})";
  // Sum is declared without a value and stays 0. Nothing links to b, so it is never entered.
  const std::string deadEnd = R"({"nodes": [{"id": "start", "kind": "Start"}, {"id": "a", "kind": "Step", "name": "A"},
      {"id": "b", "kind": "Step", "name": "B"}], "links": [{"node": "start", "port": "next", "to": "a"}],
      "variables": [{"name": "Sum", "type": "int"}]})";
  const Case cases[] = {
      // a adds Inc (1 + 2), b doubles Sum (3 + 3) and waits the shared half second.
      {"sequence, shared variables and a wait", kChain, -1, {"Start@0.0", "A@0.1", "B@0.2"}, 6},
      {"an unconnected next ends the graph", deadEnd, -1, {"Start@0.0", "A@0.1"}, 0},
      {"no start node runs nothing", noStart, -1, {}, 0},
      // Interrupted on a: its interrupt link leads to c, then c's next to d.
      {"interrupt branch of the current node", kChain, 0.05f, {"Start@0.0", "A@0.1", "C@0.1", "D@0.2"}, 5},
      // Interrupted on b (no interrupt link): the graph's interrupt node.
      {"interrupt node of the graph", kChain, 0.45f, {"Start@0.0", "A@0.1", "B@0.2", "I@0.5"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace.clear();
    // The world's clock runs on from row to row, so the expected times count from here.
    const float start = Time::time();
    auto asset = Asset(c.graph);
    ASSERT_NE(asset, nullptr);
    auto graph = asset->Instantiate();
    graph->Start();
    RoutineHandle run = host->StartCoroutine(graph->OnUpdate());
    bool interrupted = false;
    // 30 frames of 0.1 s make 3 s, well past the longest row, so a graph still running afterwards
    // has failed to end.
    for (int frame = 0; frame < 30; ++frame) {
      world.Step(0.1);
      if (!interrupted && c.interruptAt >= 0 && Time::time() - start >= c.interruptAt) {
        interrupted = true;
        // The old routine is still waiting in the interrupted node and has to go first; the new
        // one carries on from the node that Interrupt selected.
        host->StopCoroutine(run);
        graph->Interrupt();
        run = host->StartCoroutine(graph->OnUpdate());
      }
    }
    EXPECT_FALSE(host->IsRoutineRunning(run));
    EXPECT_EQ(graph->CurrentNode(), nullptr);
    std::vector<std::string> relative;
    for (const std::string& t : trace) {
      const auto at = t.find('@');
      relative.push_back(fmt::format("{}@{:.1f}", t.substr(0, at), std::stof(t.substr(at + 1)) - start));
    }
    EXPECT_EQ(relative, c.trace);
    // The graph without a start node declares no variables, so it has no sum to compare.
    if (auto* sum = graph->Variable<IntSharedVariable>("Sum")) {
      EXPECT_EQ(sum->Value(), c.sum);
    }
  }
}

TEST_F(NodeGraphFixture, EachCopyOfAGraphKeepsItsOwnNodeAndValues) {
  auto asset = Asset(kChain);
  ASSERT_NE(asset, nullptr);
  auto first = asset->Instantiate();
  auto second = asset->Instantiate();
  first->Start();
  host->StartCoroutine(first->OnUpdate());
  // 0.5 s is enough for the sum: b is entered at 0.2 s and adds at once, although its own wait is
  // not over yet.
  world.StepFrames(5, 0.1);
  EXPECT_EQ(first->Variable<IntSharedVariable>("Sum")->Value(), 6);
  EXPECT_EQ(second->Variable<IntSharedVariable>("Sum")->Value(), 1);
  EXPECT_EQ(second->CurrentNode(), nullptr);
}

TEST_F(NodeGraphFixture, GraphsThatCannotRunAreRefusedNamingFileAndNode) {
  // Rows built with this add their mistake to a graph that is otherwise sound. The nodes text is
  // appended inside the array and so opens with a comma, while the links text is the whole list.
  // Half is a float and Count an int, so a "duration" can name a variable of the wrong type.
  auto graphWith = [](const std::string& nodes, const std::string& links) {
    return R"({"variables": [{"name": "Half", "type": "float"}, {"name": "Count", "type": "int"}],
               "nodes": [{"id": "start", "kind": "Start"}, {"id": "a", "kind": "Step"}, {"id": "b", "kind": "Step"})" +
           nodes + "], \"links\": [" + links + "]}";
  };
  struct Case {
    std::string graph;
    std::string error;
  };
  const Case cases[] = {
      {graphWith(R"(, {"id": "x", "kind": "Teleport"})", ""), R"(node "x": kind "Teleport" is not a node kind)"},
      {graphWith("", R"({"node": "a", "port": "sideways", "to": "b"})"), R"(node "a": has no output port "sideways")"},
      {graphWith("", R"({"node": "a", "port": "next", "to": "start"})"), R"(links to node "start", which has no input port)"},
      {graphWith("", R"({"node": "a", "port": "next", "to": "ghost"})"), R"(node "a": port "next" links to node "ghost", which the graph does not have)"},
      {graphWith("", R"({"node": "a", "port": "next", "to": "b"}, {"node": "a", "port": "next", "to": "a"})"),
       R"(node "a": port "next" is linked twice)"},
      {graphWith("", R"({"node": "a", "port": "interrupt", "to": "b"}, {"node": "b", "port": "interrupt", "to": "a"})"),
       R"("interrupt" links form a cycle)"},
      {graphWith(R"(, {"id": "c", "kind": "Step", "settings": {"duration": "Later"}})", ""),
       R"(node "c": setting "duration" names variable "Later", which the graph does not declare)"},
      {graphWith(R"(, {"id": "c", "kind": "Step", "settings": {"duration": "Count"}})", ""),
       R"(node "c": setting "duration" needs a variable of type float, "Count" is a int)"},
      {graphWith(R"(, {"id": "c", "kind": "Step", "settings": {"speed": "Half"}})", ""),
       R"(node "c": setting "speed" is not a setting of this kind of node)"},
      {graphWith(R"(, {"id": "a", "kind": "Step"})", ""), R"(node "a": the id is used twice)"},
      {R"({"variables": [{"name": "V", "type": "Vector9"}]})", R"(variable "V": type "Vector9" is not a graph variable type)"},
      {R"({"variables": [{"name": "V", "type": "int", "value": "three"}]})", R"(variable "V": "value" is a number (int))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const std::vector<std::string> errors = Errors(c.graph);
    // Exactly one: a single mistake must not bring follow-up errors with it.
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so the file name has to
    // lead the message.
    EXPECT_EQ(errors[0].rfind("skills/graphs/bad.json: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
  // Without a list to fill, each problem goes to the log and the asset is refused.
  auto json = ParseJson(graphWith(R"(, {"id": "x", "kind": "Teleport"})", ""));
  EXPECT_EQ(NodeGraphAsset::FromJson(types, *json, "skills/graphs/bad.json"), nullptr);
  EXPECT_TRUE(world.log().Contains(LogType::Error, R"(skills/graphs/bad.json: node "x": kind "Teleport")"));
}

TEST_F(NodeGraphFixture, GetVariableNamesWhatIsMissing) {
  // The test keeps no reference to the asset after this line; the copy is used without it.
  auto graph = Asset(kChain)->Instantiate();
  EXPECT_NE(graph->GetVariable("Sum"), nullptr);
  EXPECT_EQ(graph->GetVariable("Total"), nullptr);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "Variable (Total) not found"));
  EXPECT_EQ(graph->GetVariable(""), nullptr);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "Can't find variable  or variables is null"));
}

namespace {

// A source with a read-write and a read-only property.
struct Gauge {
  int level = 7;
  float limit = 9.5f;
};

}  // namespace

// This specialisation has to stand ahead of the first binding to a Gauge below, because the
// language requires it to be declared before a use that would instantiate the general one.
template <>
const PropertyTable<Gauge>& PropertyTable<Gauge>::Of() {
  static const PropertyTable<Gauge> table = [] {
    PropertyTable<Gauge> t;
    t.Add<int>("Level", [](const Gauge& g) { return g.level; }, [](Gauge& g, const int& v) { g.level = v; });
    // Given a getter only, which is what makes Limit read-only in the test below.
    t.Add<float>("Limit", [](const Gauge& g) { return g.limit; });
    return t;
  }();
  return table;
}

TEST_F(NodeGraphFixture, SharedVariablesReadAndWriteThroughTheirBinding) {
  Gauge gauge;
  IntSharedVariable level;
  level.Name("Level");
  // From here reads and writes of the variable go straight to the gauge, so the gauge must outlive
  // it.
  level.InitializePropertyMapping(&gauge, "Level");
  level.Value(3);
  EXPECT_EQ(gauge.level, 3);
  gauge.level = 11;
  EXPECT_EQ(level.Value(), 11);
  level.Reset();  // the binding stays
  EXPECT_EQ(level.Value(), 11);
  EXPECT_EQ(level.ToString(), "11");

  // Read-only: writes land in the own value, which reading no longer shows.
  FloatSharedVariable limit(1.5f);
  limit.InitializePropertyMapping(&gauge, "Limit");
  limit.Value(4.f);
  EXPECT_FLOAT_EQ(limit.Value(), 9.5f);
  EXPECT_FLOAT_EQ(gauge.limit, 9.5f);
  EXPECT_EQ(limit.ToString(), "9.5");

  // Untyped writes must hold the type.
  EXPECT_FALSE(level.SetValue(std::any(2.5f)));
  EXPECT_EQ(gauge.level, 11);
  EXPECT_TRUE(level.SetValue(std::any(4)));
  EXPECT_EQ(gauge.level, 4);

  // Failed bindings change nothing and say why.
  IntSharedVariable own(5);
  own.InitializePropertyMapping(static_cast<Gauge*>(nullptr), "Level");
  own.InitializePropertyMapping(&gauge, "Depth");
  // Limit is in Gauge's table but is a float, while Depth is not there at all; neither can be
  // bound to an int variable, and own keeps its 5.
  own.InitializePropertyMapping(&gauge, "Limit");
  own.InitializePropertyMapping(&gauge, "");
  EXPECT_FALSE(own.IsBound());
  EXPECT_EQ(own.Value(), 5);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "Source is null, can't create shared variable"));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "Property is null"));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "Property Limit is not of the variable's type int"));
}
