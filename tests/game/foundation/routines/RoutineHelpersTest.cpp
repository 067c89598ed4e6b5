// Routine helpers: waits, lerps, blinking, sequences, the restartable container.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/utility/MathUtilities.h"
#include "game/foundation/routines/RoutineContainer.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;
using engine::Routine;
using testing_support::TestWorld;

namespace {

// Exercises the routine helpers by stepping a TestWorld frame by frame and checking which
// callbacks ran by then. HelpersFixture gives each test a new world with one Host component, on
// which the helpers run their routines. Mark is a probe routine that writes its start and end into
// the shared trace, so the order of routines can be read back as a list of strings. Simulated time
// advances only through the world's step calls, which lets a test tell what happens inside a call
// from what happens on a later frame.
struct Host : engine::Component {};

// Members are destroyed in reverse order, so trace has to come before world: a routine still alive
// while the world goes away then writes to a vector that exists. obj and host come after world
// because their initialisers use it.
struct HelpersFixture : ::testing::Test {
  std::vector<std::string> trace;
  TestWorld world;
  engine::GameObject* obj = world.engine().CreateGameObject("host");
  Host* host = obj->AddComponent<Host>();
  // IsPaused is static and outlives the fixture. Without the reset, a test that aborts while
  // paused would leave the helpers paused for the tests after it.
  void TearDown() override { RoutineExtension::IsPaused = false; }
};

// name is taken by value because the coroutine keeps its own copy across frames; a reference to
// the caller's temporary string would dangle after the first wait. With frames at 0 both entries
// are written without a wait in between.
Routine Mark(std::vector<std::string>* t, std::string name, int frames) {
  t->push_back(name + " start");
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  t->push_back(name + " end");
}

}  // namespace

TEST_F(HelpersFixture, WaitAndStartCallsTheActionAfterScaledSeconds) {
  int calls = 0;
  RoutineExtension::WaitAndStart(*host, 0.5f, [&] { ++calls; });
  world.StepSeconds(0.45, 0.05);
  EXPECT_EQ(calls, 0);
  // Brings the total to 0.55 s, past the 0.5 s delay with a frame to spare for rounding.
  world.StepFrames(2, 0.05);
  EXPECT_EQ(calls, 1);
  // A zero delay still defers the action to the next frame: the count stays at 1 after the call
  // and reaches 2 after one step.
  RoutineUtility::WaitAndStart(*host, [&] { ++calls; }, 0);
  EXPECT_EQ(calls, 1);
  world.Step();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(RoutineUtility::WaitAndStart(*host, nullptr, 0).IsValid());
  EXPECT_TRUE(world.log().Contains(engine::LogType::Error, "action must be given"));
}

TEST_F(HelpersFixture, LerpProgressTable) {
  struct Case {
    const char* name;
    float duration;
    std::vector<float> expected;  // func values, frame by frame (0.02 s frames)
  };
  // Progress is elapsed time over duration. For 0.1 s the start call itself gives 0, then five
  // frames add 0.02 / 0.1 = 0.2 each, six values in all. Durations that cannot be divided by
  // sensibly (zero, negative, NaN) go straight to a single 1.
  const Case cases[] = {
      {"0.1 s", 0.1f, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
      {"zero duration", 0, {1}},
      {"negative duration", -1, {1}},
      {"no number", std::numeric_limits<float>::quiet_NaN(), {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> got;
    int finals = 0;
    long long finalFrame = -1, lastFuncFrame = -1;
    // Both lambdas capture locals of this loop pass by reference, so the lerp has to be over
    // before the pass ends.
    RoutineExtension::StartLerp(
        *host, c.duration,
        [&](float p) {
          got.push_back(p);
          lastFuncFrame = engine::Time::frameCount();
        },
        [&] {
          ++finals;
          finalFrame = engine::Time::frameCount();
        });
    ASSERT_FALSE(got.empty());  // the first call happens inside the start call
    // Twelve frames are more than the longest case needs, so a repeated final call or a value
    // after 1 would show up too.
    world.StepFrames(12, 0.02);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f);
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(finalFrame, lastFuncFrame + 1);  // one frame after func(1)
  }
}

TEST_F(HelpersFixture, PausedLerpCallsNothingAndKeepsItsProgress) {
  std::vector<float> got;
  RoutineExtension::StartLerp(*host, 0.1f, [&](float p) { got.push_back(p); }, nullptr);
  world.Step(0.02);  // 0.2
  RoutineExtension::IsPaused = true;
  // Had these five frames counted, they would have added 5 * 0.2 and taken the lerp to its end.
  world.StepFrames(5, 0.02);
  EXPECT_EQ(got.size(), 2u);
  RoutineExtension::IsPaused = false;
  world.Step(0.02);
  ASSERT_EQ(got.size(), 3u);
  // The frame the pause began in still counted; the paused frames added nothing.
  EXPECT_NEAR(got[2], 0.4f, 1e-4f);
  world.Step(0.02);
  EXPECT_NEAR(got[3], 0.6f, 1e-4f);
}

TEST_F(HelpersFixture, FlickerRateAndEmptyRendererList) {
  // At 3.5 the rate is well under 25, the straight-line midpoint between 35 and 15, so the fall is
  // a curve.
  const std::pair<float, float> rates[] = {{0, 15}, {1, 35}, {2, 35}, {3, 35}, {3.5f, 20.8579f}, {4, 15}};
  for (auto [t, rate] : rates) EXPECT_NEAR(RoutineExtension::FlickerRate(t), rate, 1e-3f) << t;
  int acted = 0;
  RoutineExtension::Flick(*host, {}, 0.1f, 1.0f, [&] { ++acted; });
  world.StepSeconds(0.1, 0.05);
  // Only 0.15 s have passed by now, so with nothing to blink the action does not wait for the 1.0
  // s as well.
  world.Step(0.05);
  EXPECT_EQ(acted, 1);  // right after the delay
}

TEST_F(HelpersFixture, FlickBlinksRenderersThenLeavesThemOn) {
  struct Renderer : engine::Component {};
  auto* r = world.engine().CreateGameObject("r")->AddComponent<Renderer>();
  int acted = 0, hiddenFrames = 0;
  RoutineExtension::Flick(*host, {engine::Ref<engine::Component>(r)}, 0, 0.5f, [&] { ++acted; });
  // Forty frames of 0.02 s make 0.8 s, which outlasts the 0.5 s of blinking and so also shows the
  // state left behind.
  for (int i = 0; i < 40; ++i) {
    world.Step(0.02);
    hiddenFrames += r->enabled() ? 0 : 1;
  }
  EXPECT_GT(hiddenFrames, 0);
  EXPECT_TRUE(r->enabled());
  EXPECT_EQ(acted, 1);
}

TEST_F(HelpersFixture, SequenceRunsStepsInTurnIncludingOnesAppendedLater) {
  auto seq = RoutineExtension::SequenceRoutine(*host);
  seq.Then(Mark(&trace, "a", 1)).ThenWait(0, [this] { trace.push_back("wait"); });
  seq.Start();
  // No frame has passed since Start, so "a" is still waiting and the step joins a sequence already
  // under way.
  seq.Then(Mark(&trace, "b", 0));
  world.StepFrames(4);
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "a end", "wait", "b start", "b end"}));
  auto empty = RoutineExtension::SequenceRoutine(*host);
  EXPECT_FALSE(empty.Start().IsValid());  // ends at once
}

TEST_F(HelpersFixture, LoadSceneWithNoDelayStartsTheLoadInsideTheCall) {
  world.engine().Scenes().Register("Level", 3, nullptr);
  // A Single load replaces the current scene, and host is still read after the load.
  world.engine().DontDestroyOnLoad(obj);
  RoutineExtension::LoadScene(*host, 3, 0, engine::LoadSceneMode::Single);
  EXPECT_TRUE(world.engine().Scenes().HasPendingLoads());
  EXPECT_EQ(world.engine().Scenes().backgroundLoadingPriority, engine::ThreadPriority::High);
  world.StepFrames(2);
  EXPECT_EQ(world.engine().Scenes().GetActiveScene().name, "Level");
  EXPECT_EQ(world.engine().Scenes().backgroundLoadingPriority, engine::ThreadPriority::Normal);
  EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(HelpersFixture, ContainerStartStopAndAppend) {
  RoutineContainer c(*host);
  int completes = 0, stops = 0;
  c.OnComplete().Add([&] { ++completes; });
  c.OnStop().Add([&] { ++stops; });
  c.Stop();
  EXPECT_EQ(stops, 0);  // idle: no OnStop

  c.Start(Mark(&trace, "a", 3));
  EXPECT_TRUE(c.IsPlaying());
  c.AppendAndStart(Mark(&trace, "b", 1));
  world.Step();
  c.Start(Mark(&trace, "c", 1));  // restarts: a and the queued b are dropped
  EXPECT_EQ(stops, 1);
  world.StepFrames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "c start", "c end"}));
  // Only "c" counts as completed; the run that was cut short raised OnStop instead.
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(c.IsPlaying());

  trace.clear();
  c.Start(Mark(&trace, "d", 1));
  c.AppendAndStart(Mark(&trace, "e", 1));
  world.StepFrames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"d start", "d end", "e start", "e end"}));
  // Goes from 1 to 2: a run with an appended routine completes once, not once per routine.
  EXPECT_EQ(completes, 2);
}

TEST_F(HelpersFixture, ContainerRestartedFromOnCompletePlaysToItsEnd) {
  RoutineContainer c(*host);
  int runs = 0;
  c.OnComplete().Add([&] {
    // runs goes 1, 2, 3, and the first two values start another run, hence two "again" pairs in
    // the trace.
    if (++runs < 3) c.Start(Mark(&trace, "again", 1));
  });
  c.Start(Mark(&trace, "first", 1));
  world.StepFrames(5);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(trace, (std::vector<std::string>{"first start", "first end", "again start", "again end", "again start",
                                             "again end"}));
}

TEST_F(HelpersFixture, ContainerStoppedFromOutsideBecomesIdleSilently) {
  RoutineContainer c(*host);
  int stops = 0;
  c.OnStop().Add([&] { ++stops; });
  c.Start(Mark(&trace, "a", 5));
  // Ends the routine without going through the container, so IsPlaying must reflect the routine's
  // real state.
  host->StopAllCoroutines();
  EXPECT_FALSE(c.IsPlaying());
  EXPECT_EQ(stops, 0);
  c.AppendAndStart(Mark(&trace, "b", 1));  // a fresh run, not an append to a dead one
  world.StepFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"a start", "b start", "b end"}));
}

// Lerp clamps its factor, so 2 gives the end value 10 and not 20. Coserp starts slowly: halfway it
// is at 10 * (1 - cos 45°), about 2.93, while CoSinLerp is symmetric and sits at 5.
TEST(MathUtilitiesTest, Easings) {
  EXPECT_FLOAT_EQ(MathUtilities::Lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(MathUtilities::Sinerp(0, 10, 1), 10);
  EXPECT_NEAR(MathUtilities::Coserp(0, 10, 0.5f), 10 * (1 - std::cos(M_PI / 4)), 1e-4);
  EXPECT_FLOAT_EQ(MathUtilities::CoSinLerp(0, 10, 0.5f), 5);
}
