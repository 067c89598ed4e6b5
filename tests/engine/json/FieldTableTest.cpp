/*
 * Checks the field table that maps a struct's members to JSON members, in both directions. Reward
 * and Settings each publish a static table; Settings nests Reward directly and in a list, so reads
 * and writes recurse. The fixture's Apply parses text and reads it through the Settings table with
 * an optional filter, leaving the reader behind so that a test can inspect its error.
 * Settings::sharedLimit is shared by all the tests, so it has to be put back before each one. The
 * last test goes through LoadJsonRecord, which adds file access and logging.
 */
#include "engine/json/FieldTable.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::FieldFilter;
using engine::FieldTable;
using engine::Json;
using engine::JsonReader;
using engine::Vector2;
using engine::Vector3;

// Enum fields are written as their number: Gold appears as 2 in the JSON.
enum class Tier { Bronze = 0, Silver = 1, Gold = 2 };

struct Reward {
  int level = 1;
  std::vector<int> coins{5};
  static const FieldTable<Reward>& JsonFields() {
    // A function-local static is built once, on the first call, so the returned reference stays
    // valid for later callers.
    static const auto table = FieldTable<Reward>().Field("level", &Reward::level).Field("coins", &Reward::coins);
    return table;
  }
};

struct Settings {
  // The defaults differ from zero and empty, so a field that was reset can be told from one that
  // was left alone.
  float runDelay = 1.5f;
  int count = 3;
  std::string title = "t";
  bool enabled = true;
  Vector2 offset{1, 2};
  Vector3 position{1, 2, 3};
  std::vector<int> levels{1, 2};
  static int sharedLimit;
  double precise = 0.25;
  std::vector<float> weights{0.5f};
  std::vector<std::string> names{"a"};
  Tier tier = Tier::Silver;
  Reward reward;
  std::vector<Reward> rewards{Reward{}};
  // Has no entry in the table below, so it does not appear in the written JSON.
  int notListed = 77;

  static const FieldTable<Settings>& JsonFields() {
    // The order of these calls is the order of the members in the written text. Only count carries
    // a flag, 1u, which the filter test selects by.
    static const auto table = FieldTable<Settings>()
                                  .Field("runDelay", &Settings::runDelay)
                                  .Field("count", &Settings::count, 1u)
                                  .Field("title", &Settings::title)
                                  .Field("enabled", &Settings::enabled)
                                  .Field("offset", &Settings::offset)
                                  .Field("position", &Settings::position)
                                  .Field("levels", &Settings::levels)
                                  .StaticField("sharedLimit", &Settings::sharedLimit)
                                  .Field("precise", &Settings::precise)
                                  .Field("weights", &Settings::weights)
                                  .Field("names", &Settings::names)
                                  .Field("tier", &Settings::tier)
                                  .Field("reward", &Settings::reward)
                                  .Field("rewards", &Settings::rewards);
    return table;
  }
};
int Settings::sharedLimit = 10;

class FieldTableTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings::sharedLimit = 10; }
  bool Apply(const std::string& text, Settings& s, const FieldFilter& filter = {}) {
    // A new reader for each call keeps an error from an earlier read out of the next result, and
    // sets the file name that starts the error text.
    reader = JsonReader("settings.json");
    return Settings::JsonFields().Read(Json::parse(text), s, reader, filter);
  }
  JsonReader reader;
  prefs_test::LogCapture log;
};

TEST_F(FieldTableTest, WritesEveryFieldInDeclarationOrderAndReadsItBackUnchanged) {
  Settings s;
  // Must print as 0.1, not as the longer digits that the float shows when widened to double.
  s.runDelay = 0.1f;
  s.tier = Tier::Gold;
  s.rewards = {Reward{4, {1, 2}}, Reward{6, {}}};
  Json written = Settings::JsonFields().Write(s);
  EXPECT_EQ(written.dump(),
            R"({"runDelay":0.1,"count":3,"title":"t","enabled":true,"offset":[1.0,2.0],"position":[1.0,2.0,3.0],)"
            R"("levels":[1,2],"sharedLimit":10,"precise":0.25,"weights":[0.5],"names":["a"],"tier":2,)"
            R"("reward":{"level":1,"coins":[5]},"rewards":[{"level":4,"coins":[1,2]},{"level":6,"coins":[]}]})");

  Settings other;
  other.runDelay = 9;
  other.rewards.clear();
  // Cleared between writing and reading, so the 10 expected below has to come from the JSON.
  Settings::sharedLimit = 0;
  ASSERT_TRUE(Apply(written.dump(), other));
  // Settings has no equality operator, so the two objects are compared by writing the second one
  // again.
  EXPECT_EQ(Settings::JsonFields().Write(other), written);
  EXPECT_EQ(Settings::sharedLimit, 10);
}

// The tunable mapping: absent members reset, and only its kinds take part.
TEST_F(FieldTableTest, TunableMappingOfAnEmptyObjectResetsItsKindsAndLeavesTheRest) {
  // The first member turns the tunable mapping on; the second is the flag mask, and 0 selects by
  // no flag.
  const FieldFilter tunable{true, 0};
  Settings s;
  Settings::sharedLimit = 10;
  ASSERT_TRUE(Apply("{}", s, tunable));
  EXPECT_EQ(s.runDelay, 0.0f);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(s.title, "");
  EXPECT_FALSE(s.enabled);
  EXPECT_EQ(s.offset, Vector2());
  EXPECT_EQ(s.position, Vector3());
  EXPECT_TRUE(s.levels.empty());
  EXPECT_EQ(Settings::sharedLimit, 0);  // a static field is read like an instance field
  // Kinds outside the mapping are untouched.
  EXPECT_EQ(s.precise, 0.25);
  EXPECT_EQ(s.weights, std::vector<float>{0.5f});
  EXPECT_EQ(s.tier, Tier::Silver);
  EXPECT_EQ(s.rewards.size(), 1u);
  EXPECT_EQ(Settings::JsonFields().Write(s, tunable).dump(),
            R"({"runDelay":0.0,"count":0,"title":"","enabled":false,"offset":[0.0,0.0],"position":[0.0,0.0,0.0],)"
            R"("levels":[],"sharedLimit":0})");

  Settings one;
  ASSERT_TRUE(Apply(R"({"runDelay":5})", one, tunable));
  EXPECT_EQ(one.runDelay, 5.0f);
  EXPECT_EQ(one.count, 0);  // every other field reset
}

TEST_F(FieldTableTest, AnErrorAnywhereLeavesTheObjectAndItsStaticsAsTheyWere) {
  // Three of the texts begin with a valid runDelay or fail only in a later field. In the third the
  // fault is in rewards, the last field of the table, so runDelay = 2 must not reach the object
  // before the whole read has succeeded.
  const char* bad[] = {
      R"({"runDelay":"x"})",
      R"({"runDelay":2,"sharedLimit":4,"offset":5})",  // a number where a vector is expected
      R"({"runDelay":2,"rewards":[{"level":1},{"level":"two"}]})",
      R"([1,2])",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    Settings s;
    s.runDelay = 7;
    // Restored on each pass, so a value stored by one bad text cannot affect the check for the
    // next.
    Settings::sharedLimit = 10;
    EXPECT_FALSE(Apply(text, s));
    EXPECT_EQ(s.runDelay, 7.0f);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(Settings::sharedLimit, 10);
    EXPECT_TRUE(reader.Error());
  }
  Settings s;
  Apply(R"({"rewards":[{"level":1},{"level":"two"}]})", s);
  EXPECT_EQ(reader.Error()->Text(), "settings.json: $.rewards[1].level: expected a number, found a string");
}

TEST_F(FieldTableTest, FlagsSelectTopLevelFieldsAndLookupsFindExactTypes) {
  Settings s;
  EXPECT_EQ(Settings::JsonFields().Write(s, FieldFilter{false, 1u}).dump(), R"({"count":3})");
  // The mask leaves title out, so "new" is ignored. count is selected but absent from the text, so
  // it drops from 3 to 0.
  ASSERT_TRUE(Apply(R"({"title":"new"})", s, FieldFilter{false, 1u}));
  EXPECT_EQ(s.title, "t");
  EXPECT_EQ(s.count, 0);

  EXPECT_EQ(Settings::JsonFields().FindFirst<Reward>(s), &s.reward);
  // Two int fields are listed; count comes before sharedLimit, so it is the one found.
  EXPECT_EQ(Settings::JsonFields().FindFirst<int>(s), &s.count);
  EXPECT_EQ(Settings::JsonFields().Find<int>(s, "sharedLimit"), &Settings::sharedLimit);
  EXPECT_EQ(Settings::JsonFields().Find<float>(s, "count"), nullptr);  // wrong type
  // long and int are distinct types even on platforms where they have the same size.
  EXPECT_EQ(Settings::JsonFields().FindFirst<long>(s), nullptr);
}

TEST_F(FieldTableTest, LoadingAFileReportsFilePathAndExpectationAndKeepsDefaults) {
  prefs_test::TempDir dir;
  std::string path = dir.File("settings.json");
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // loaded. The // line is accepted: the error reported is about coins, not about the syntax.
  std::ofstream(path) << "{\n  // tuned by hand\n  \"count\": 8, \"reward\": {\"coins\": {}}\n}\n";
  Settings s;
  EXPECT_FALSE(engine::LoadJsonRecord(path, s));
  EXPECT_EQ(log.Errors(path + ": $.reward.coins: expected an array, found an object"), 1);
  // The file's valid count of 8 was not stored, because coins failed in the same read.
  EXPECT_EQ(s.count, 3);

  std::ofstream(path) << R"({"count": 8})";
  EXPECT_TRUE(engine::LoadJsonRecord(path, s));
  EXPECT_EQ(s.count, 8);
  EXPECT_EQ(s.reward.coins, std::vector<int>{});  // absent record: each of its fields reset

  // The closing brace is left out on purpose, to give a syntax error rather than a wrong type.
  std::ofstream(path) << R"({"count": 8)";
  EXPECT_FALSE(engine::LoadJsonRecord(path, s));
  EXPECT_EQ(log.Errors("not valid JSON"), 1);
  EXPECT_FALSE(engine::LoadJsonRecord(dir.File("missing.json"), s));
  EXPECT_EQ(log.Errors("cannot be read"), 1);
}

}  // namespace
