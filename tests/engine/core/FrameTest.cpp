// The frame: phases, fixed steps, time scale, the delta cap.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Steps a TestWorld frame by frame and checks what a frame does: how many fixed steps fit the
// scaled time, the order of the phases, what the clocks read, when posted work runs, how modules
// are found and which components a pass visits. This counter tallies its own callbacks, so a test
// steps the world and then reads the fields. Its highest step count per frame is right because
// Update, which clears the running count, comes after that frame's fixed steps.
struct StepCounter : Component {
  int fixed = 0, updates = 0, maxPerFrame = 0, thisFrame = 0;
  void FixedUpdate() override {
    ++fixed;
    ++thisFrame;
    maxPerFrame = std::max(maxPerFrame, thisFrame);
  }
  void Update() override {
    ++updates;
    thisFrame = 0;
  }
};
}  // namespace

TEST(FrameTest, FixedStepsFollowScaledTimeExactly) {
  struct Case {
    const char* name;
    int frames;
    double dt;
    float scale;
    int expectedSteps;
    int maxPerFrame;
  };
  // A fixed step is 0.02 s of scaled time, and what is left over carries into the next frame: 50 ×
  // 0.016 = 0.8 s gives 40 steps, 100 × 0.02 × 0.5 = 1 s gives 50. The stall counts as 1/3 s,
  // which holds 16 whole steps (0.32 s).
  const Case cases[] = {
      {"50 frames of 16 ms", 50, 0.016, 1.0f, 40, 1},
      {"time scale 0", 10, 0.016, 0.0f, 0, 0},
      {"half speed", 100, 0.02, 0.5f, 50, 1},
      {"one 5 s stall is capped to 1/3 s", 1, 5.0, 1.0f, 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    auto* s = w.engine().CreateGameObject("s")->AddComponent<StepCounter>();
    Time::setTimeScale(c.scale);
    s->thisFrame = 0;
    w.StepFrames(c.frames, c.dt);
    EXPECT_EQ(s->fixed, c.expectedSteps);
    // Update runs once per frame whatever the scale, so the row with scale 0 still expects 10.
    EXPECT_EQ(s->updates, c.frames);
    EXPECT_LE(s->maxPerFrame, c.maxPerFrame);
  }
}

TEST(FrameTest, PhasesRunInTheDocumentedOrder) {
  TestWorld w;
  std::vector<std::string> trace;
  w.engine().phaseTrace = [&](std::string_view p) { trace.emplace_back(p); };
  // At 0.02 s exactly one fixed step is due, so its three phases appear once, between FixedSteps
  // and Update.
  w.Step(0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"Input", "FixedSteps", "FixedUpdate", "PhysicsStepRoutines",
                                             "PhysicsStep", "Update", "Routines", "Animators", "LateUpdate",
                                             "Tweens", "Draw", "EndOfFrame", "DeferredDestruction", "Flush"}));
}

TEST(FrameTest, TimeReadingsInsideAndOutsideFixedSteps) {
  TestWorld w;
  struct Probe : Component {
    // -1 is not a reading the clock gives here, so a callback that never ran fails the checks.
    float fixedDelta = -1, frameDelta = -1;
    void FixedUpdate() override { fixedDelta = Time::deltaTime(); }
    void Update() override { frameDelta = Time::deltaTime(); }
  };
  auto* p = w.engine().CreateGameObject("p")->AddComponent<Probe>();
  Time::setTimeScale(2);
  w.Step(0.05);
  // Inside a fixed step deltaTime is the step length, untouched by the scale of 2; in Update it is
  // the scaled frame, 0.05 × 2 = 0.1.
  EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(p->frameDelta, 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
  EXPECT_NEAR(Time::time(), 0.1f, 1e-6f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.05f, 1e-6f);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST(FrameTest, PostedWorkRunsOnTheFrameInOrder) {
  TestWorld w;
  std::vector<int> order;
  w.engine().Post([&] { order.push_back(1); });
  w.engine().Post([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  w.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// A module is found by its type or a base of it; the answer kept for a type that had none
// yet gives way to a module added later.
TEST(FrameTest, ModulesAreFoundByTypeAlsoWhenAddedAfterAMiss) {
  struct Counting : EngineModule {};
  struct Watch {
    virtual ~Watch() = default;
    virtual int Id() const = 0;
  };
  struct Special : EngineModule, Watch {
    int Id() const override { return 7; }
  };
  TestWorld w;
  Engine& e = w.engine();
  // Both lookups miss before any module exists, so that the later ones would expose a stale
  // answer.
  EXPECT_EQ(e.GetModule<Counting>(), nullptr);
  EXPECT_EQ(e.GetModule<Watch>(), nullptr);
  Counting* counting = e.AddModule(std::make_unique<Counting>());
  EXPECT_EQ(e.GetModule<Counting>(), counting);
  EXPECT_EQ(e.GetModule<Watch>(), nullptr);
  Special* special = e.AddModule(std::make_unique<Special>());
  ASSERT_NE(e.GetModule<Watch>(), nullptr);
  EXPECT_EQ(e.GetModule<Watch>(), static_cast<Watch*>(special));  // through the second base
  EXPECT_EQ(e.GetModule<Watch>()->Id(), 7);
  EXPECT_EQ(e.GetModule<Special>(), special);
  EXPECT_EQ(e.GetModule<Counting>(), counting);
  TestWorld other;  // another engine keeps answers of its own
  EXPECT_EQ(other.engine().GetModule<Special>(), nullptr);
  EXPECT_EQ(e.GetModule<Special>(), special);
}

// The passes walk the components that wanted them when attached; one that stops wanting a
// pass leaves it from the next frame.
TEST(FrameTest, AComponentThatStopsWantingUpdateLeavesThePass) {
  struct Once : StepCounter {
    void Update() override {
      StepCounter::Update();
      wantsUpdate = false;
    }
  };
  struct NoUpdate : StepCounter {
    // Cleared before the component is attached, so it never enters the update pass.
    NoUpdate() { wantsUpdate = false; }
  };
  TestWorld w;
  GameObject* o = w.engine().CreateGameObject("o");
  auto* once = o->AddComponent<Once>();
  auto* none = o->AddComponent<NoUpdate>();
  auto* every = o->AddComponent<StepCounter>();
  w.StepFrames(3, 0.02);
  EXPECT_EQ(once->updates, 1);
  EXPECT_EQ(none->updates, 0);
  EXPECT_EQ(every->updates, 3);
  EXPECT_EQ(none->fixed, 3);  // its other passes go on
}
