#include "engine/platform/RemoteConfigLocal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>

#include "engine/json/Json.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::DateTime;
using engine::LogType;
using engine::RemoteConfigDelay;
using engine::RemoteConfigLocal;
using engine::RemoteFetchScript;
using engine::RemoteFetchTaskResult;
using engine::RemoteLastFetchStatus;

class RemoteConfigLocalTest : public ::testing::Test {
 protected:
  // The clock is installed globally by address. The constructor body runs after the members exist
  // and the destructor body before they go, so the global pointer never refers to a destroyed
  // clock.
  RemoteConfigLocalTest() { engine::IWallClock::SetCurrent(&wallClock); }
  ~RemoteConfigLocalTest() override { engine::IWallClock::SetCurrent(nullptr); }

  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before the next fetch reads it.
  void Write(const std::string& text) { std::ofstream(dir.File(RemoteConfigLocal::FileName)) << text; }
  // Fetches and activates; returns how the fetch task ended.
  std::optional<RemoteFetchTaskResult> FetchAndActivate(RemoteConfigLocal& remote, double cacheAge = 0) {
    std::optional<RemoteFetchTaskResult> result;
    remote.FetchAsync(cacheAge, [&result](RemoteFetchTaskResult r) { result = r; });
    w.Step();
    remote.ActivateAsync(nullptr);
    w.Step();
    return result;
  }

  prefs_test::TempDir dir;
  // Clears the override variable for the test, so that a value set in the shell that runs the
  // tests cannot point them at another file.
  prefs_test::ScopedEnv noOverride{RemoteConfigLocal::PathVariable, std::nullopt};
  // Time starts at a fixed point and moves when a test advances it, which makes fetch times and
  // cache ages exact.
  engine::ManualWallClock wallClock{DateTime::FromUnixSeconds(1'700'000'000)};
  testing_support::TestWorld w;
};

TEST_F(RemoteConfigLocalTest, ReadsTheDataDirectoryFileAndShowsValuesOnlyOnceActivated) {
  // Three kinds of value: an object, a string that itself holds JSON, and a bool. All are read
  // back as text: the object in compact form, the string without its escapes, the bool as "true".
  Write(R"({"v2_gameSettings": {"runDelay": 3}, "v2_ConfigVersion": "{\"Version\":\"2.1\"}", "flag": true})");
  RemoteConfigLocal remote(RemoteConfigLocal::ResolveSourcePath(dir.path()));
  EXPECT_EQ(remote.SourcePath(), dir.File("remote-config.json"));

  std::optional<RemoteFetchTaskResult> result;
  remote.FetchAsync(0, [&result](RemoteFetchTaskResult r) { result = r; });
  EXPECT_FALSE(result);  // never inside the call
  w.Step();
  EXPECT_EQ(result, RemoteFetchTaskResult::Completed);
  EXPECT_EQ(remote.Info().lastFetchStatus, RemoteLastFetchStatus::Success);
  EXPECT_EQ(remote.Info().fetchTime, wallClock.UtcNow());
  // The fetch has succeeded, but its values stay hidden until activation, so a running game does
  // not see them change midway.
  EXPECT_TRUE(remote.Keys().empty());

  // The optional separates a callback that never ran (empty) from one that reported false.
  std::optional<bool> activated;
  remote.ActivateAsync([&activated](bool a) { activated = a; });
  w.Step();
  EXPECT_EQ(activated, std::optional<bool>(true));
  // Keys come back in the order of the file, not sorted.
  EXPECT_EQ(remote.Keys(), (std::vector<std::string>{"v2_gameSettings", "v2_ConfigVersion", "flag"}));
  EXPECT_EQ(remote.GetValue("v2_gameSettings"), R"({"runDelay":3})");
  EXPECT_EQ(remote.GetValue("v2_ConfigVersion"), R"({"Version":"2.1"})");
  EXPECT_EQ(remote.GetValue("flag"), "true");
  EXPECT_FALSE(remote.HasKey("absent"));

  remote.ActivateAsync([&activated](bool a) { activated = a; });
  w.Step();
  EXPECT_EQ(activated, std::optional<bool>(false));  // nothing new
}

TEST_F(RemoteConfigLocalTest, TheEnvironmentVariableNamesAnotherFile) {
  std::ofstream(dir.File("other.json")) << R"({"k": "v"})";
  // Set on top of the fixture's cleared variable and undone first at the end of the test. The data
  // directory is still passed below, but the variable wins.
  prefs_test::ScopedEnv path{RemoteConfigLocal::PathVariable, dir.File("other.json")};
  RemoteConfigLocal remote(RemoteConfigLocal::ResolveSourcePath(dir.path()));
  FetchAndActivate(remote);
  EXPECT_EQ(remote.GetValue("k"), "v");
}

TEST_F(RemoteConfigLocalTest, BadSourcesEndTheFetchAsAFailureWithoutQuotingTheFile) {
  struct Case {
    const char* text;  // nullptr: no file
    RemoteLastFetchStatus status;
    const char* error;
  };
  // A missing file is not an error: the fetch succeeds with no keys. Unparsable text, or a root
  // that is not an object, is a failure. Both bad texts contain a marker word to search for in the
  // log.
  const Case cases[] = {
      {nullptr, RemoteLastFetchStatus::Success, nullptr},
      {R"({"token": "s3cr3t" )", RemoteLastFetchStatus::Failure, "not valid JSON"},
      {R"(["s3cr3t"])", RemoteLastFetchStatus::Failure, "expected an object of key to string value, found an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    // Removes the file of the previous case, which the case without a file depends on. The result
    // is ignored because there may be nothing to remove.
    std::remove(dir.File(RemoteConfigLocal::FileName).c_str());
    if (c.text) Write(c.text);
    w.log().Clear();
    RemoteConfigLocal remote(RemoteConfigLocal::ResolveSourcePath(dir.path()));
    // Even a bad source gives Completed: the task itself ran to its end, and the failure shows in
    // the status checked next.
    EXPECT_EQ(FetchAndActivate(remote), RemoteFetchTaskResult::Completed);
    EXPECT_EQ(remote.Info().lastFetchStatus, c.status);
    EXPECT_TRUE(remote.Keys().empty());
    if (c.error) {
      EXPECT_EQ(remote.Info().lastFetchFailureReason, engine::RemoteFetchFailureReason::Error);
      EXPECT_TRUE(w.log().Contains(LogType::Error, c.error));
      EXPECT_TRUE(w.log().Contains(LogType::Error, dir.File(RemoteConfigLocal::FileName)));
    }
    // Messages of every level are searched, since a config file may hold secrets and a parser's
    // error text could easily quote them.
    for (const auto& m : w.log().messages) EXPECT_EQ(m.text.find("s3cr3t"), std::string::npos) << m.text;
  }
}

// Sources that would hang the frame, fill memory or overflow the stack are refused with an
// error naming the file and why; the same holds for a content file read as JSON.
TEST_F(RemoteConfigLocalTest, HostileSourcesAreRefusedAtOnceWithAClearError) {
  // Builds an object with the given number of members; keys(2) gives {"k0":0,"k1":0}.
  auto keys = [](int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    return text + "}";
  };
  const std::string fifo = dir.File("fifo.json");
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
  // reader that does not check the file type first would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string path;
    std::string text;  // written to `path` when not empty
    const char* error;
    const char* contentError;  // read as a content file (8 MiB allowed); nullptr: accepted
  };
  const char* deep = "nested more than 256 levels deep";
  const char* tooManyKeys = "an object with more than 1000 members";
  const char* tooBig = "bytes (at most 1048576)";
  const char* fifoError = "is a FIFO, not a regular file";
  const char* deviceError = "is a character device, not a regular file";
  const char* dirError = "is a directory, not a regular file";
  // Remote sources may have 1 MiB and content files 8 MiB, so the two readers can refuse one file
  // for different reasons. 500000 keys make almost 6 MB: too big as a remote source, too many
  // members as a content file. 5000 keys are under 50 KB, so the member limit applies to both. The
  // 2 MiB of spaces are a valid empty object, accepted as content.
  const Case cases[] = {
      {"nesting depth", dir.File("deep.json"),
       R"({"v2_gameSettings": )" + std::string(50000, '[') + std::string(50000, ']') + "}", deep, deep},
      {"key count", dir.File("keys.json"), keys(5000), tooManyKeys, tooManyKeys},
      {"500000 keys", dir.File("many.json"), keys(500000), tooBig, tooManyKeys},
      {"size", dir.File("big.json"), "{" + std::string(2 * 1024 * 1024, ' ') + "}", tooBig, nullptr},
      {"FIFO", fifo, "", fifoError, fifoError},
      {"device", "/dev/zero", "", deviceError, deviceError},
      {"directory", dir.path(), "", dirError, dirError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases without text use a path that already exists; opening the FIFO for writing here would
    // block.
    if (!c.text.empty()) std::ofstream(c.path, std::ios::binary) << c.text;
    w.log().Clear();
    RemoteConfigLocal remote(c.path);
    EXPECT_EQ(FetchAndActivate(remote), RemoteFetchTaskResult::Completed);
    EXPECT_EQ(remote.Info().lastFetchStatus, RemoteLastFetchStatus::Failure);
    EXPECT_EQ(remote.Info().lastFetchFailureReason, engine::RemoteFetchFailureReason::Error);
    EXPECT_TRUE(remote.Keys().empty());
    EXPECT_TRUE(w.log().Contains(LogType::Error, "Remote config: " + c.path)) << c.path;
    EXPECT_TRUE(w.log().Contains(LogType::Error, c.error));

    std::string error;
    // The reader must return a value exactly when the case names no content error.
    EXPECT_EQ(engine::ReadJsonFile(c.path, &error).has_value(), c.contentError == nullptr) << error;
    if (c.contentError) {
      EXPECT_NE(error.find(c.contentError), std::string::npos) << error;
    }
  }
}

TEST_F(RemoteConfigLocalTest, DelaysCountFramesOrUnscaledSeconds) {
  // Values given directly replace the file, so the test concerns timing alone.
  RemoteConfigLocal remote(RemoteConfigLocal::Values{{"k", "v"}});
  int done = 0;
  // A scripted outcome applies to the fetch that follows it, so each one is set just before its
  // call.
  remote.ScriptFetch(RemoteFetchScript::Success(RemoteConfigDelay::Frames(3)));
  remote.FetchAsync(0, [&done](RemoteFetchTaskResult) { ++done; });
  // With a delay of three frames, two steps leave the fetch pending and the third ends it.
  w.StepFrames(2);
  EXPECT_EQ(done, 0);
  w.Step();
  EXPECT_EQ(done, 1);

  w.engine().TimeData().timeScale = 0;  // does not hold the substitute
  remote.ScriptFetch(RemoteFetchScript::Success(RemoteConfigDelay::Seconds(0.5)));
  remote.FetchAsync(0, [&done](RemoteFetchTaskResult) { ++done; });
  // Frames of 0.1 bring the wait to 0.4 seconds, short of 0.5; the next 0.2 reach 0.6 and end it.
  w.StepSeconds(0.4, 0.1);
  EXPECT_EQ(done, 1);
  w.StepSeconds(0.2, 0.1);
  EXPECT_EQ(done, 2);

  // A fetch that never ends leaves the count at 2 however long the world runs, which lets callers
  // test their own timeouts.
  remote.ScriptFetch(RemoteFetchScript::Success(RemoteConfigDelay::Never()));
  remote.FetchAsync(0, [&done](RemoteFetchTaskResult) { ++done; });
  w.StepSeconds(5);
  EXPECT_EQ(done, 2);
}

TEST_F(RemoteConfigLocalTest, ACacheAgeSkipsTheSourceWhileTheLastFetchIsYoungEnough) {
  Write(R"({"k": "first"})");
  RemoteConfigLocal remote(dir.File(RemoteConfigLocal::FileName));
  FetchAndActivate(remote, 60);
  EXPECT_EQ(remote.SourceReads(), 1);
  Write(R"({"k": "second"})");
  // The last fetch is now 30 seconds old, under the allowed 60, so the file is not read again and
  // activation still shows "first" although the file has changed.
  wallClock.AdvanceSeconds(30);
  FetchAndActivate(remote, 60);
  EXPECT_EQ(remote.SourceReads(), 1);
  EXPECT_EQ(remote.GetValue("k"), "first");
  FetchAndActivate(remote, 0);  // a cache age of 0 always fetches anew
  EXPECT_EQ(remote.SourceReads(), 2);
  EXPECT_EQ(remote.GetValue("k"), "second");
}

TEST_F(RemoteConfigLocalTest, ScriptedOutcomesSetTheStatusAndCompletionsOfADestroyedSubstituteAreDropped) {
  // Held by pointer so that it can be destroyed while calls are pending.
  auto remote = std::make_unique<RemoteConfigLocal>(RemoteConfigLocal::Values{{"k", "v"}});
  const DateTime until = wallClock.UtcNow().AddHours(1);
  remote->ScriptFetch(RemoteFetchScript::Throttled(until));
  std::optional<RemoteFetchTaskResult> result;
  remote->FetchAsync(0, [&result](RemoteFetchTaskResult r) { result = r; });
  w.Step();
  EXPECT_EQ(remote->Info().lastFetchStatus, RemoteLastFetchStatus::Failure);
  EXPECT_EQ(remote->Info().lastFetchFailureReason, engine::RemoteFetchFailureReason::Throttled);
  EXPECT_EQ(remote->Info().throttledEndTime, until);
  // A throttled fetch ends without touching the source.
  EXPECT_EQ(remote->SourceReads(), 0);

  remote->ScriptFetch(RemoteFetchScript::Faulted());
  remote->FetchAsync(0, [&result](RemoteFetchTaskResult r) { result = r; });
  w.Step();
  EXPECT_EQ(result, RemoteFetchTaskResult::Faulted);
  // A faulted task leaves the fetch information alone, so this Failure is still the one from the
  // throttled fetch before it.
  EXPECT_EQ(remote->Info().lastFetchStatus, RemoteLastFetchStatus::Failure);  // kept

  bool called = false;
  remote->FetchAsync(0, [&called](RemoteFetchTaskResult) { called = true; });
  remote->CheckDependencies([&called](engine::RemoteDependencyResult) { called = true; });
  // Destroyed before any step, so both completions are still waiting in the world, which lives on.
  // The steps that follow would run them if they were not tied to the object's lifetime.
  remote.reset();
  w.StepFrames(3);
  EXPECT_FALSE(called);
}

}  // namespace
