/*
 * Sends JSON through the field tables of settings objects in both directions and checks what is
 * written, what is read and what happens on bad input. Reading is all or nothing: a good text sets
 * each supported field, resetting those it leaves out, while a bad one changes no field and logs
 * one warning. The last tests cover the helper functions for JSON nodes and name lists. The static
 * counter is shared by all Tunable objects, so it has to be put back between tests and between
 * table rows.
 */
#include "game/foundation/config/TunableSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <optional>

#include "game/foundation/config/JSonUtility.h"
#include "game/foundation/config/JsonNodeUtility.h"
#include "game/foundation/config/Settings.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::Json;
using engine::LogType;
using engine::Vector2;
using engine::Vector3;

enum class Mode { A = 0, B = 1 };

struct Nested {
  int depth = 9;
  static const engine::FieldTable<Nested>& JsonFields() {
    static const auto table = engine::FieldTable<Nested>().Field("depth", &Nested::depth);
    return table;
  }
};

// One field of every kind the mapping supports, a static one, and kinds it leaves alone.
struct Tunable : game::TunableSettings<Tunable> {
  // The defaults of the supported fields are neither zero nor empty, so a field that was reset can
  // be told from one that was left alone.
  float f = 1.5f;
  int i = 7;
  std::string s = "text";
  bool b = true;
  Vector2 v2{1, 2};
  Vector3 v3{1, 2, 3};
  std::vector<int> list{1, 2, 3};
  static inline int counter = 4;
  Nested nested;
  Mode mode = Mode::B;
  std::vector<float> weights{0.5f};

  // The order of these calls is the order of the members in the written JSON. The last three are
  // registered too, but they are neither written nor read.
  static const engine::FieldTable<Tunable>& JsonFields() {
    static const auto table = engine::FieldTable<Tunable>()
                                  .Field("f", &Tunable::f)
                                  .Field("i", &Tunable::i)
                                  .Field("s", &Tunable::s)
                                  .Field("b", &Tunable::b)
                                  .Field("v2", &Tunable::v2)
                                  .Field("v3", &Tunable::v3)
                                  .Field("list", &Tunable::list)
                                  .StaticField("counter", &Tunable::counter)
                                  .Field("nested", &Tunable::nested)
                                  .Field("mode", &Tunable::mode)
                                  .Field("weights", &Tunable::weights);
    return table;
  }
};

class TunableSettingsTest : public ::testing::Test {
 protected:
  // A new fixture is built for each test, so a counter changed by one test does not leak into the
  // next.
  TunableSettingsTest() { Tunable::counter = 4; }
  // Everything the object holds, the unsupported fields included.
  static std::string Snapshot(const Tunable& t) {
    // GetSettings covers the supported fields, counter included. The other three have to be added
    // by hand, weights by its size only.
    return t.GetSettings() + "|" + std::to_string(t.nested.depth) + "|" + std::to_string(static_cast<int>(t.mode)) +
           "|" + std::to_string(t.weights.size());
  }
  testing_support::TestWorld w;
};

TEST_F(TunableSettingsTest, WritesEachSupportedFieldInDeclarationOrderAndNothingElse) {
  Tunable t;
  Json expected = Json::parse(R"({"f":1.5,"i":7,"s":"text","b":true,"v2":[1,2],"v3":[1,2,3],"list":[1,2,3],"counter":4})");
  EXPECT_EQ(t.Node(), expected);
  std::vector<std::string> names;
  // Held in a variable because begin and end must come from the same object.
  Json node = t.Node();
  for (auto it = node.begin(); it != node.end(); ++it) names.push_back(it.key());
  EXPECT_EQ(names, (std::vector<std::string>{"f", "i", "s", "b", "v2", "v3", "list", "counter"}));
}

// The field mapping: each supported type read from its JSON form.
TEST_F(TunableSettingsTest, FieldMappingTable) {
  struct Case {
    const char* json;
    std::function<bool(const Tunable&)> holds;
  };
  // Numbers read into an int lose their fraction towards zero (-3.9 gives -3) and are clamped at
  // the int limits. A short vector array fills up with 0, not with the default: [3] gives (3, 0)
  // although v2 started as (1, 2). Surplus elements are ignored.
  const Case cases[] = {
      {R"({"f": 2.25})", [](const Tunable& t) { return t.f == 2.25f; }},
      {R"({"i": 12})", [](const Tunable& t) { return t.i == 12; }},
      {R"({"i": 3.9})", [](const Tunable& t) { return t.i == 3; }},
      {R"({"i": -3.9})", [](const Tunable& t) { return t.i == -3; }},
      {R"({"i": 1e12})", [](const Tunable& t) { return t.i == INT_MAX; }},
      {R"({"i": -1e12})", [](const Tunable& t) { return t.i == INT_MIN; }},
      {R"({"s": "Ω and more"})", [](const Tunable& t) { return t.s == "Ω and more"; }},
      {R"({"b": false})", [](const Tunable& t) { return !t.b; }},
      {R"({"v2": [3, 4]})", [](const Tunable& t) { return t.v2 == Vector2(3, 4); }},
      {R"({"v2": [3]})", [](const Tunable& t) { return t.v2 == Vector2(3, 0); }},
      {R"({"v3": [5, 6, 7, 8]})", [](const Tunable& t) { return t.v3 == Vector3(5, 6, 7); }},
      {R"({"list": [4, 2.7, -1]})", [](const Tunable& t) { return t.list == std::vector<int>{4, 2, -1}; }},
      {R"({"list": []})", [](const Tunable& t) { return t.list.empty(); }},
      {R"({"counter": 11})", [](const Tunable&) { return Tunable::counter == 11; }},
      {R"({"s": null})", [](const Tunable& t) { return t.s.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A row without "counter" leaves the static at 0, so it is set again for each row.
    Tunable::counter = 4;
    Tunable t;
    EXPECT_TRUE(t.ParseData(c.json));
    EXPECT_TRUE(c.holds(t));
    EXPECT_EQ(t.nested.depth, 9);  // unsupported kinds are never read
    EXPECT_EQ(t.mode, Mode::B);
    EXPECT_EQ(t.weights.size(), 1u);
  }
  // The log is not cleared between rows: the two warnings come from 1e12 and -1e12.
  EXPECT_EQ(w.log().Count(LogType::Warning, "beyond the int range"), 2);
}

TEST_F(TunableSettingsTest, ApplyingItsOwnTextChangesNothing) {
  Tunable t;
  // 0.1f and 1e-7f have no exact binary form, so the written text must carry enough digits to give
  // back the very same float.
  t.f = 0.1f;
  t.i = -5;
  t.v3 = Vector3(0.3f, -0.0f, 1e-7f);
  Tunable::counter = 13;
  std::string before = Snapshot(t);
  ASSERT_TRUE(t.ParseData(t.GetSettings()));
  EXPECT_EQ(Snapshot(t), before);
  EXPECT_EQ(t.f, 0.1f);
  EXPECT_EQ(t.v3.z, 1e-7f);

  game::Settings settings;
  game::Settings copy;
  ASSERT_TRUE(copy.ParseData(settings.GetSettings()));
  EXPECT_EQ(copy.GetSettings(), settings.GetSettings());
  EXPECT_EQ(copy.slowMotionDuration, 0.8f);
}

// The documented contract: remote JSON is a complete object; a member left out resets.
TEST_F(TunableSettingsTest, AnAbsentMemberResetsItsField) {
  Tunable t;
  ASSERT_TRUE(t.ParseData("{}"));
  EXPECT_EQ(t.f, 0.0f);
  EXPECT_EQ(t.i, 0);
  EXPECT_EQ(t.s, "");
  EXPECT_FALSE(t.b);
  EXPECT_EQ(t.v2, Vector2());
  EXPECT_EQ(t.v3, Vector3());
  EXPECT_TRUE(t.list.empty());
  EXPECT_EQ(Tunable::counter, 0);
  EXPECT_EQ(t.nested.depth, 9);

  game::Settings settings;
  // The fields left out become zero, not their C++ defaults: slowMotionDuration starts at 0.8 and
  // ends at 0.
  ASSERT_TRUE(settings.ParseData(R"({"runDelay": 5})"));
  EXPECT_EQ(settings.runDelay, 5.0f);
  EXPECT_EQ(settings.showInterstitialsOnLevel, 0);
  EXPECT_EQ(settings.slowMotionDuration, 0.0f);
}

TEST_F(TunableSettingsTest, AnyErrorKeepsEveryOldValueAndWarnsWithTheTypeName) {
  // Where a row has "f", it comes before the bad part. Code that assigned fields while still
  // reading would leave f at 9 instead of 1.5, and the snapshot would show it.
  const char* bad[] = {
      R"({"f": 9, "i": "3"})",           // a number in a string
      R"({"f": 9, "v2": 5})",            // a number where an array is expected
      R"({"f": 9, "b": 1})",             // a number where a boolean is expected
      R"({"f": 9, "list": [1, "a"]})",   // a bad element
      R"({"f": 9, "counter": "x"})",     // the static field
      R"([1, 2])",                       // not an object
      R"(null)",
      R"({"f": 9, "i": )",               // not JSON
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Cleared per row so that the count below means exactly one warning for each bad text.
    w.log().Clear();
    Tunable::counter = 4;
    Tunable t;
    std::string before = Snapshot(t);
    EXPECT_FALSE(t.ParseData(text));
    EXPECT_EQ(Snapshot(t), before);
    EXPECT_EQ(Tunable::counter, 4);
    ASSERT_EQ(w.log().Count(LogType::Warning, "Error while parse remote data in"), 1);
    EXPECT_TRUE(w.log().Contains(LogType::Warning, "(anonymous namespace)::Tunable"));
  }
  game::Settings settings;
  EXPECT_FALSE(settings.ParseData(R"({"runDelay":"x"})"));
  EXPECT_TRUE(w.log().Contains(LogType::Warning, "Error while parse remote data in game::Settings $.runDelay: expected a number, found a string"));
  EXPECT_EQ(settings.runDelay, 2.0f);
}

TEST_F(TunableSettingsTest, TheParseWarningNeverQuotesTheText) {
  Tunable t;
  // The stray x breaks the JSON just after the string value, where an error message that quoted
  // the last token would carry the value into the log.
  EXPECT_FALSE(t.ParseData(R"({"s": "hunter2-secret" x})"));
  for (const auto& m : w.log().messages) EXPECT_EQ(m.text.find("hunter2"), std::string::npos) << m.text;
}

TEST_F(TunableSettingsTest, NanIntoAnIntReadsZeroWithAWarning) {
  Tunable t;
  Json node = t.Node();
  // JSON text has no NaN, so it is placed in the node directly and applied with the overload of
  // Node that takes one.
  node["i"] = std::nan("");
  ASSERT_TRUE(t.Node(node));
  EXPECT_EQ(t.i, 0);
  EXPECT_TRUE(w.log().Contains(LogType::Warning, "NaN read as the int 0"));
}

TEST(JsonNodeUtilityTest, ReadsThroughTheReaderAndReportsWrongKinds) {
  engine::JsonReader reader;
  Json node = Json::parse(R"({"n": 2.9, "v": [1, 2, 3], "objects": [{"a": 1}, {"b": 2}], "bad": [{}, 3]})");
  EXPECT_EQ(game::JsonNodeUtility::ToInt(reader, node, "n"), 2);
  EXPECT_EQ(game::JsonNodeUtility::ToVector3(reader, &node["v"]), Vector3(1, 2, 3));
  EXPECT_EQ(game::JsonNodeUtility::ToObjectList(reader, &node["objects"]).size(), 2u);
  // Checked before the bad list is read, because the reader keeps its failure from then on.
  EXPECT_FALSE(reader.Failed());
  EXPECT_TRUE(game::JsonNodeUtility::ToObjectList(reader, &node["bad"]).empty());
  ASSERT_TRUE(reader.Failed());
  // The path starts at the array that was passed in, so it is $[1] and not $.bad[1]. One bad
  // element empties the whole result, even though the first one was fine.
  EXPECT_EQ(reader.Error()->path, "$[1]");
  EXPECT_EQ(game::JsonNodeUtility::ToJson(std::vector<Mode>{Mode::B, Mode::A}), Json::parse("[1, 0]"));
}

TEST(JSonUtilityTest, NameListsStopAtTheFirstBadName) {
  auto parse = [](const std::string& text) -> std::optional<Mode> {
    if (text == "A") return Mode::A;
    if (text == "B") return Mode::B;
    return std::nullopt;
  };
  auto nameOf = [](Mode m) { return m == Mode::A ? "A" : "B"; };
  EXPECT_EQ(game::JSonUtility::ToJson(std::vector<Mode>{Mode::B, Mode::A}, nameOf), Json::parse(R"(["B","A"])"));
  // Names before the bad one are kept and those after it are dropped, even valid ones: "A" is lost
  // here. An element that is not a string stops the list in the same way.
  EXPECT_EQ(game::JSonUtility::ToNameList<Mode>(Json::parse(R"(["B","bad","A"])"), parse), std::vector<Mode>{Mode::B});
  EXPECT_EQ(game::JSonUtility::ToNameList<Mode>(Json::parse(R"(["A", 1, "B"])"), parse), std::vector<Mode>{Mode::A});
  EXPECT_TRUE(game::JSonUtility::ToNameList<Mode>(Json::parse("3"), parse).empty());
}

}  // namespace
