// The run counter of the device and the frame-rate monitor.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/LogType.h"
#include "engine/platform/FpsMonitor.h"
#include "engine/platform/SessionInfo.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

TEST(SessionInfoTest, CountsRunsInItsFileAndStartsAgainFromAnUnreadableOne) {
  testing_support::TestWorld w;
  const auto dir = std::filesystem::temp_directory_path() / ("sidebrawl_session_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);

  // The directory does not exist yet, so the first start also has to create it.
  SessionInfo first = SessionInfo::RecordStart(dir.string());
  SessionInfo second = SessionInfo::RecordStart(dir.string());
  EXPECT_EQ(first.sessionCount, 1);
  EXPECT_TRUE(first.isFirst);
  EXPECT_EQ(second.sessionCount, 2);
  EXPECT_FALSE(second.isFirst);

  // Valid JSON with a count of the wrong type is treated like a damaged file: a warning is logged
  // and counting starts again at 1.
  std::ofstream(dir / SessionInfo::FileName) << "{\"sessionCount\":\"many\"}";
  SessionInfo reset = SessionInfo::RecordStart(dir.string());
  EXPECT_EQ(reset.sessionCount, 1);
  EXPECT_TRUE(w.log().Contains(LogType::Warning, "cannot be read"));
  // Reaching 2 shows that the reset also wrote a readable file and did not merely return 1.
  EXPECT_EQ(SessionInfo::RecordStart(dir.string()).sessionCount, 2);
  std::filesystem::remove_all(dir);
}

// A write cut short (a kill, a full disk: here a file size limit) keeps the last count, and
// what such a run left behind is removed at the next start.
TEST(SessionInfoTest, AnInterruptedWriteKeepsTheLastCountAndItsLeftoversGo) {
  testing_support::TestWorld w;
  prefs_test::TempDir dir;
  for (int i = 0; i < 3; ++i) SessionInfo::RecordStart(dir.path());
  // The file size limit belongs to a process, so it is set in a child and the test process can go
  // on writing normally.
  pid_t child = fork();
  if (child == 0) {
    // By default this signal kills the process; ignored, it lets the write fail with an error that
    // RecordStart has to deal with.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {4, 4};
    setrlimit(RLIMIT_FSIZE, &limit);
    SessionInfo::RecordStart(dir.path());
    // _exit skips exit handlers and the flushing of inherited buffers, so the child neither
    // repeats test output nor runs the remaining tests.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The temporary file's name ends in a process id. One that has ended marks the file as
  // abandoned, not as another process's write in progress.
  const std::string leftover = dir.File(std::string(SessionInfo::FileName) + ".tmp." +
                                        std::to_string(prefs_test::EndedProcessId()));
  std::ofstream(leftover) << "{\"sess";
  // Three full runs and this one make 4; the child's failed write neither counted nor damaged the
  // file.
  EXPECT_EQ(SessionInfo::RecordStart(dir.path()).sessionCount, 4);
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST(FpsMonitorTest, ReadsTheWindowOfTheLastFramesAndSkipsBadDeltas) {
  FramePumpFpsMonitor monitor;
  EXPECT_EQ(monitor.Read().average, 0);  // empty window
  // A zero, negative, NaN or infinite delta has no usable frame rate and would spoil the average,
  // so none of them enters the window.
  for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) monitor.AddFrame(bad);
  EXPECT_EQ(monitor.Frames(), 0u);

  monitor.AddFrame(1.0 / 30);
  for (int i = 0; i < 59; ++i) monitor.AddFrame(1.0 / 60);
  FpsReading r = monitor.Read();
  EXPECT_FLOAT_EQ(r.min, 30);
  EXPECT_FLOAT_EQ(r.max, 60);
  // The average is frames over total time, not the mean of the rates: 60 frames in about 1.0167
  // seconds give about 59.02, where averaging the rates would give 59.5.
  EXPECT_NEAR(r.average, 60.0 / (1.0 / 30 + 59.0 / 60), 1e-3);

  // The 61st frame pushes out the oldest, the one at 30, so the minimum rises to 60.
  monitor.AddFrame(1.0 / 60);  // the slow frame leaves the window
  EXPECT_EQ(monitor.Frames(), FramePumpFpsMonitor::WindowFrames);
  EXPECT_FLOAT_EQ(monitor.Read().min, 60);
}

TEST(FpsMonitorTest, AsAModuleItIsFedByTheFrames) {
  testing_support::TestWorld w;
  auto& monitor = FramePumpFpsMonitor::Install(w.engine());
  w.StepFrames(10, 0.02);
  // Ten steps give ten frames with no AddFrame call here; at 0.02 seconds each, the rate is 50.
  EXPECT_EQ(monitor.Frames(), 10u);
  EXPECT_NEAR(monitor.Read().average, 50, 1e-3);
}
