#include "engine/platform/RemoteConfigLocal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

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
  RemoteConfigLocalTest() { engine::IWallClock::SetCurrent(&wallClock); }
  ~RemoteConfigLocalTest() override { engine::IWallClock::SetCurrent(nullptr); }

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
  prefs_test::ScopedEnv noOverride{RemoteConfigLocal::PathVariable, std::nullopt};
  engine::ManualWallClock wallClock{DateTime::FromUnixSeconds(1'700'000'000)};
  testing_support::TestWorld w;
};

TEST_F(RemoteConfigLocalTest, ReadsTheDataDirectoryFileAndShowsValuesOnlyOnceActivated) {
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
  EXPECT_TRUE(remote.Keys().empty());

  std::optional<bool> activated;
  remote.ActivateAsync([&activated](bool a) { activated = a; });
  w.Step();
  EXPECT_EQ(activated, std::optional<bool>(true));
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
  const Case cases[] = {
      {nullptr, RemoteLastFetchStatus::Success, nullptr},
      {R"({"token": "s3cr3t" )", RemoteLastFetchStatus::Failure, "not valid JSON"},
      {R"(["s3cr3t"])", RemoteLastFetchStatus::Failure, "expected an object of key to string value, found an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    std::remove(dir.File(RemoteConfigLocal::FileName).c_str());
    if (c.text) Write(c.text);
    w.log().Clear();
    RemoteConfigLocal remote(RemoteConfigLocal::ResolveSourcePath(dir.path()));
    EXPECT_EQ(FetchAndActivate(remote), RemoteFetchTaskResult::Completed);
    EXPECT_EQ(remote.Info().lastFetchStatus, c.status);
    EXPECT_TRUE(remote.Keys().empty());
    if (c.error) {
      EXPECT_EQ(remote.Info().lastFetchFailureReason, engine::RemoteFetchFailureReason::Error);
      EXPECT_TRUE(w.log().Contains(LogType::Error, c.error));
      EXPECT_TRUE(w.log().Contains(LogType::Error, dir.File(RemoteConfigLocal::FileName)));
    }
    for (const auto& m : w.log().messages) EXPECT_EQ(m.text.find("s3cr3t"), std::string::npos) << m.text;
  }
}

TEST_F(RemoteConfigLocalTest, DelaysCountFramesOrUnscaledSeconds) {
  RemoteConfigLocal remote(RemoteConfigLocal::Values{{"k", "v"}});
  int done = 0;
  remote.ScriptFetch(RemoteFetchScript::Success(RemoteConfigDelay::Frames(3)));
  remote.FetchAsync(0, [&done](RemoteFetchTaskResult) { ++done; });
  w.StepFrames(2);
  EXPECT_EQ(done, 0);
  w.Step();
  EXPECT_EQ(done, 1);

  w.engine().TimeData().timeScale = 0;  // does not hold the substitute
  remote.ScriptFetch(RemoteFetchScript::Success(RemoteConfigDelay::Seconds(0.5)));
  remote.FetchAsync(0, [&done](RemoteFetchTaskResult) { ++done; });
  w.StepSeconds(0.4, 0.1);
  EXPECT_EQ(done, 1);
  w.StepSeconds(0.2, 0.1);
  EXPECT_EQ(done, 2);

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
  wallClock.AdvanceSeconds(30);
  FetchAndActivate(remote, 60);
  EXPECT_EQ(remote.SourceReads(), 1);
  EXPECT_EQ(remote.GetValue("k"), "first");
  FetchAndActivate(remote, 0);  // a cache age of 0 always fetches anew
  EXPECT_EQ(remote.SourceReads(), 2);
  EXPECT_EQ(remote.GetValue("k"), "second");
}

TEST_F(RemoteConfigLocalTest, ScriptedOutcomesSetTheStatusAndCompletionsOfADestroyedSubstituteAreDropped) {
  auto remote = std::make_unique<RemoteConfigLocal>(RemoteConfigLocal::Values{{"k", "v"}});
  const DateTime until = wallClock.UtcNow().AddHours(1);
  remote->ScriptFetch(RemoteFetchScript::Throttled(until));
  std::optional<RemoteFetchTaskResult> result;
  remote->FetchAsync(0, [&result](RemoteFetchTaskResult r) { result = r; });
  w.Step();
  EXPECT_EQ(remote->Info().lastFetchStatus, RemoteLastFetchStatus::Failure);
  EXPECT_EQ(remote->Info().lastFetchFailureReason, engine::RemoteFetchFailureReason::Throttled);
  EXPECT_EQ(remote->Info().throttledEndTime, until);
  EXPECT_EQ(remote->SourceReads(), 0);

  remote->ScriptFetch(RemoteFetchScript::Faulted());
  remote->FetchAsync(0, [&result](RemoteFetchTaskResult r) { result = r; });
  w.Step();
  EXPECT_EQ(result, RemoteFetchTaskResult::Faulted);
  EXPECT_EQ(remote->Info().lastFetchStatus, RemoteLastFetchStatus::Failure);  // kept

  bool called = false;
  remote->FetchAsync(0, [&called](RemoteFetchTaskResult) { called = true; });
  remote->CheckDependencies([&called](engine::RemoteDependencyResult) { called = true; });
  remote.reset();
  w.StepFrames(3);
  EXPECT_FALSE(called);
}

}  // namespace
