// The analytics file: one JSON line per event, in order, with typed parameters, flushed as
// sent, secrets redacted; and the parameter list's rules.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/LogType.h"
#include "engine/json/Json.h"
#include "engine/platform/FileAnalyticsSink.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

namespace {

class TempDir {
 public:
  // The process id in the name keeps test processes that run side by side out of each other's
  // directory. Leftovers under the same name are deleted first, but the directory itself is not
  // created: a test that needs it to exist must create it, and the others leave that to the sink.
  explicit TempDir(const std::string& name)
      : _path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(_path);
  }
  ~TempDir() { std::filesystem::remove_all(_path); }
  std::string str() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};

// A file that cannot be opened gives an empty list, because getline fails at once, so callers
// check the size before they index into the result.
std::vector<Json> ReadLines(const std::string& path) {
  std::vector<Json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
  return out;
}

}  // namespace

TEST(AnalyticsParamsTest, NamesStayUniqueAndInOrderAndTextFormsAreThoseOfTheTextChannels) {
  AnalyticsParams p{{"b", 1}, {"a", "x"}};
  // Set on a name already in the list changes the value and keeps the position, so "b" stays ahead
  // of "a". Add, in contrast, leaves an existing entry as it is and returns false.
  p.Set("b", 2);                      // replaced in place
  EXPECT_FALSE(p.Add("a", "ignored"));  // already there
  EXPECT_TRUE(p.Add("c", true));
  // 2^40 does not fit in 32 bits, so the exact digits expected below show that the value is held
  // and printed as a 64-bit integer.
  p.Set("d", std::int64_t{1} << 40);
  // An empty value still takes up a name. Its text form is the empty string, whereas the JSON line
  // of the sink writes it as null.
  p.Set("e", AnalyticsValue{});
  EXPECT_EQ(p.Names(), (std::vector<std::string>{"b", "a", "c", "d", "e"}));
  // The text form of a bool is capitalised, "True", unlike the lower-case literal in the JSON
  // lines.
  EXPECT_EQ(p.TextPairs(), (AnalyticsTextParams{{"b", "2"}, {"a", "x"}, {"c", "True"}, {"d", "1099511627776"}, {"e", ""}}));
  // The value was given as a string literal, and a const char* converts to bool by a built-in
  // conversion, so a careless constructor could store true here instead of "x".
  EXPECT_TRUE(std::holds_alternative<std::string>(*p.Find("a")));  // text never turns into a bool
}

TEST(FileAnalyticsSinkTest, WritesOneTypedLinePerCallInOrderAndAppendsAcrossRuns) {
  testing_support::TestWorld w;
  TempDir dir("sidebrawl_analytics_sink");
  // The file name is spelled out rather than taken from the class constant, so renaming the file
  // makes this test fail.
  const std::string file = dir.str() + "/analytics.jsonl";
  {
    // The inner scope destroys this sink before a second one opens the same directory, as two runs
    // of the program one after the other would.
    FileAnalyticsSink sink(dir.str());
    ASSERT_TRUE(sink.IsOpen());
    // This single step of 0.25 is where the "time":0.25 of the expected lines comes from; no later
    // step moves the clock.
    w.Step(0.25);
    sink.SendEvent("LevelPlay", AnalyticsParams{{"Duration", 42}, {"Attempt", std::int64_t{7}}, {"Action", "Start"},
                                                {"first", false}, {"gone", AnalyticsValue{}}});
    // Every line is on disk as soon as it is sent.
    ASSERT_EQ(ReadLines(file).size(), 1u);
    sink.ReportError("WebShootSkill", "data is ", "boom");
    sink.ReportCondition("AbstractLevelStage", "blockWall is ", "");
    sink.TrackAttribution("LoyalPass", {{"Level", "5"}});
    sink.SendRemoteEvent("E", nullptr);
    // Redaction goes by the parameter's name: the values of affiliateToken and apiKey become
    // "***", the names stay, and Screen passes through unchanged.
    sink.SendEvent("Secret", AnalyticsParams{{"affiliateToken", "abc"}, {"apiKey", "k"}, {"Screen", "Cases"}});
  }
  // A new sink on the same directory appends to the six lines already there, giving seven, but its
  // own numbering starts again at 1.
  FileAnalyticsSink again(dir.str());
  again.SendEvent("Again", {});

  const auto lines = ReadLines(file);
  // This stops the test on a wrong count, since the checks below index up to lines[6].
  ASSERT_EQ(lines.size(), 7u);
  // Comparing whole dumped lines fixes the order of the members and the types as well as the
  // values: 42 has no quotes, while the attribution channel's "5" does.
  EXPECT_EQ(lines[0].dump(),
            R"({"seq":1,"time":0.25,"ch":"main","event":"LevelPlay","params":{"Duration":42,"Attempt":7,"Action":"Start","first":false,"gone":null}})");
  EXPECT_EQ(lines[1].dump(),
            R"({"seq":2,"time":0.25,"ch":"error","group":"WebShootSkill","message":"data is ","exception":"boom"})");
  EXPECT_EQ(lines[2].dump(),
            R"({"seq":3,"time":0.25,"ch":"error","group":"AbstractLevelStage","condition":"blockWall is ","stack":""})");
  EXPECT_EQ(lines[3].dump(), R"({"seq":4,"time":0.25,"ch":"attribution","event":"LoyalPass","params":{"Level":"5"}})");
  EXPECT_EQ(lines[4].dump(), R"({"seq":5,"time":0.25,"ch":"remote","event":"E"})");
  EXPECT_EQ(lines[5]["params"].dump(), R"({"affiliateToken":"***","apiKey":"***","Screen":"Cases"})");
  EXPECT_EQ(lines[6]["event"], "Again");
  EXPECT_EQ(lines[6]["seq"], 1);
}

TEST(FileAnalyticsSinkTest, AnUnusableDirectoryLogsOnceAndDropsTheEvents) {
  testing_support::TestWorld w;
  TempDir dir("sidebrawl_analytics_blocked");
  std::filesystem::create_directories(dir.str());
  const std::string blocker = dir.str() + "/file";
  std::ofstream(blocker) << "x";
  // A regular file cannot be a parent directory, so creation fails for every user, even one whose
  // rights would get past a permission check.
  FileAnalyticsSink sink(blocker + "/sub");  // a directory under a regular file
  EXPECT_FALSE(sink.IsOpen());
  sink.SendEvent("A", {});
  sink.SendEvent("B", {});
  // Both events are counted as dropped, yet the log holds one error, so a sink that cannot write
  // does not flood the log.
  EXPECT_EQ(sink.Dropped(), 2u);
  EXPECT_EQ(w.log().Count(LogType::Error, "Analytics: events are not written"), 1);
}

TEST(FileAnalyticsSinkTest, PastItsSizeBoundTheFileIsMovedAsideAndOnlyOnePreviousFileIsKept) {
  testing_support::TestWorld w;
  TempDir dir("sidebrawl_analytics_rotate");
  std::filesystem::create_directories(dir.str());
  const std::string current = dir.str() + "/" + FileAnalyticsSink::FileName;
  const std::string previous = dir.str() + "/" + FileAnalyticsSink::PreviousFileName;
  // 500 characters and the newline make 501 bytes, over the bound of 400, so the sink has to move
  // the file before its first event. The text is not JSON, so ReadLines on the previous file also
  // relies on later moves having replaced it.
  std::ofstream(current) << std::string(500, 'x') << '\n';  // a full file from an earlier run
  constexpr std::uintmax_t bound = 400;
  {
    FileAnalyticsSink sink(dir.str(), bound);
    EXPECT_EQ(std::filesystem::file_size(previous), 501u);  // moved aside at start
    // Forty lines come to more than two files of 400 bytes, so the file is moved several times and
    // the earliest events are lost.
    for (int i = 0; i < 40; ++i) sink.SendEvent("Event" + std::to_string(i), {});
  }
  const std::vector<Json> older = ReadLines(previous);
  const std::vector<Json> newer = ReadLines(current);
  ASSERT_FALSE(older.empty());
  // The two size checks go together: a file is moved once it has reached the bound, so the
  // previous one holds at least 400 bytes and the current one stays below.
  EXPECT_LT(std::filesystem::file_size(current), bound);
  EXPECT_GE(std::filesystem::file_size(previous), bound);
  // The two files hold the last events in order, up to the last one; earlier ones are gone.
  std::vector<Json> kept = older;
  kept.insert(kept.end(), newer.begin(), newer.end());
  EXPECT_EQ(kept.back()["event"], "Event39");
  // Numbers rise by one even across the join of the two files, so a move neither restarts the
  // numbering nor loses the event that caused it.
  for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i]["seq"], kept[i - 1]["seq"].get<int>() + 1);
  // A first number above 1 proves that an older file was really replaced; without it the test
  // would also pass if everything had been kept.
  EXPECT_GT(kept.front()["seq"].get<int>(), 1);
  EXPECT_EQ(w.log().Count(LogType::Error), 0);
}
