// Loading clips from content: the game's file, and every kind of bad entry.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/LogType.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

// Loads clip lists through a fresh ClipLibrary and checks three results side by side: the number
// of clips the load returns, which names can be looked up afterwards, and what reached the world's
// log. The shipped content must load in file order with an empty log. Malformed text is then fed
// in by LoadText under a made-up file name, so that the messages can be matched by file and JSON
// path. A bad entry costs one error and itself, while its neighbours still load.
TEST(ClipLibraryTest, TheGamesClipsLoadWithoutComplaint) {
  TestWorld w;
  ClipLibrary library;
  EXPECT_EQ(library.LoadFile(ClipLibrary::DefaultPath()), 6);
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"click", "hit", "whoosh", "coin", "lobby", "battle"}));
  EXPECT_EQ(w.log().Count(LogType::Error), 0);
  EXPECT_EQ(w.log().Count(LogType::Warning), 0);
  ASSERT_TRUE(library.Has("lobby"));
  EXPECT_GT(library.Get("lobby")->length(), 2.0f);  // a music loop, not a blip
  EXPECT_LT(library.Get("click")->length(), 0.1f);
  EXPECT_EQ(library.Get("Click"), nullptr);  // names are exact
}

// Where the clip list itself is unusable, nothing loads. Where a single entry is bad, the good one
// after it must still load. In the "same name twice" case the inserted clip takes "ok" first, so
// the helper's own "ok" at index 1 is the one refused, and the count is still 1.
TEST(ClipLibraryTest, ABadEntryIsLoggedWithItsPathAndSkipped) {
  // The bad entry comes first, a good one after it.
  auto file = [](const std::string& bad) {
    return R"({"clips": [)" + bad + R"(, {"name": "ok", "frequency": 440, "duration": 0.1}]})";
  };
  struct Case {
    const char* what;
    std::string text;
    const char* path;  // in the error
    int loaded;
  } cases[] = {
      {"not JSON", R"({"clips": [)", "$: expected JSON", 0},
      {"no list", R"({"sounds": []})", "$.clips: expected", 0},
      {"not an object", "[1]", "$: expected", 0},
      {"entry not an object", file("3"), "$.clips[0]: expected a clip object", 1},
      {"no name", file(R"({"duration": 1, "frequency": 1})"), "$.clips[0].name", 1},
      {"unknown waveform", file(R"({"name": "a", "waveform": "tri", "frequency": 1, "duration": 1})"),
       "$.clips[0].waveform: expected one of", 1},
      {"negative duration", file(R"({"name": "a", "frequency": 1, "duration": -1})"),
       "$.clips[0].duration: expected a number of seconds above 0", 1},
      {"endless duration", file(R"({"name": "a", "frequency": 1, "duration": 1e9})"), "$.clips[0].duration", 1},
      {"frequency as text", file(R"({"name": "a", "frequency": "high", "duration": 1})"),
       "$.clips[0].frequency: expected a frequency", 1},
      {"one-ended glide", file(R"({"name": "a", "frequency": [1], "duration": 1})"), "$.clips[0].frequency", 1},
      {"sustain above 1", file(R"({"name": "a", "frequency": 1, "duration": 1, "envelope": {"sustain": 2}})"),
       "$.clips[0].envelope.sustain", 1},
      {"bad note", file(R"({"name": "m", "notes": [{"note": "C4", "duration": 1}, {"note": "H2", "duration": 1}]})"),
       "$.clips[0].notes[1].note: expected a note name", 1},
      {"empty notes", file(R"({"name": "m", "notes": []})"), "$.clips[0].notes", 1},
      {"same name twice", file(R"({"name": "ok", "frequency": 1, "duration": 1})"),
       "$.clips[1].name: expected a name no earlier clip has", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world per case starts the log empty, so the count of one error below belongs to this
    // case alone.
    TestWorld w;
    ClipLibrary library;
    EXPECT_EQ(library.LoadText(c.text, "sounds/test.json"), c.loaded);
    EXPECT_EQ(w.log().Count(LogType::Error), 1);
    EXPECT_TRUE(w.log().Contains(LogType::Error, std::string("sounds/test.json: ") + c.path));
    if (c.loaded) {
      EXPECT_TRUE(library.Has("ok"));
    }
  }
}

TEST(ClipLibraryTest, UnknownMembersWarnAndMissingFilesAreErrors) {
  TestWorld w;
  ClipLibrary library;
  // The misspelt member costs a warning but not the clip, so the load still returns 1.
  EXPECT_EQ(library.LoadText(R"({"clips": [{"name": "a", "frequency": 1, "duration": 1, "volum": 0.5}]})", "f.json"),
            1);
  EXPECT_TRUE(w.log().Contains(LogType::Warning, "f.json: $.clips[0].volum: unknown member"));

  EXPECT_EQ(library.LoadFile("/nonexistent/clips.json"), 0);
  EXPECT_TRUE(w.log().Contains(LogType::Error, "/nonexistent/clips.json: cannot be read"));
}
