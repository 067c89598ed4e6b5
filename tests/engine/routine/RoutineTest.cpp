// Timed routines: start, waits, stops, hosts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Host : Component {};

// Counts its destruction: stands for the RAII cleanup of a stopped routine.
struct Guard {
  // Must outlive the routine, since the destructor writes through it when the coroutine frame is
  // destroyed.
  int* counter;
  explicit Guard(int* c) : counter(c) {}
  ~Guard() { ++*counter; }
};

// Members initialize in declaration order, and each one here uses the one above it, so the order
// must stay: world, object, host.
struct RoutineFixture : ::testing::Test {
  TestWorld world;
  GameObject* obj = world.engine().CreateGameObject("host");
  Host* host = obj->AddComponent<Host>();
};

Routine Steps(std::vector<std::string>* trace, int* guards) {
  // Lives in the coroutine frame, so its destructor runs both when the body finishes and when the
  // routine is stopped while suspended.
  Guard g(guards);
  trace->push_back("first");
  co_await NextFrame{};
  trace->push_back("second");
  co_await Seconds(1.0);
  trace->push_back("third");
}

}  // namespace

TEST_F(RoutineFixture, FirstStepRunsInsideStartAndLaterStepsFollowFrames) {
  std::vector<std::string> trace;
  int guards = 0;
  auto h = host->StartCoroutine(Steps(&trace, &guards));
  EXPECT_EQ(trace, std::vector<std::string>{"first"});
  EXPECT_TRUE(host->IsRoutineRunning(h));
  world.Step(0.1);
  EXPECT_EQ(trace.size(), 2u);
  // The one-second wait began in the step above. About 0.95 s more leaves it pending, and the two
  // further frames of 0.1 s carry it past the end.
  world.StepSeconds(0.95, 0.1);
  EXPECT_EQ(trace.size(), 2u);
  world.StepFrames(2, 0.1);
  EXPECT_EQ(trace.size(), 3u);
  EXPECT_EQ(guards, 1);
  EXPECT_FALSE(host->IsRoutineRunning(h));
}

TEST_F(RoutineFixture, ZeroSecondWaitResumesNextFrameNeverTheSame) {
  int resumed = 0;
  struct Starter : Component {
    int* resumed;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      // The counter is passed as a parameter rather than captured. Parameters are copied into the
      // coroutine frame, while captures stay in the lambda object, a temporary that is gone before
      // the routine resumes.
      StartCoroutine([](int* r) -> Routine {
        co_await Seconds(0);
        ++*r;
      }(resumed));
    }
  };
  auto* s = obj->AddComponent<Starter>();
  s->resumed = &resumed;
  world.Step();  // started in this frame's Update; the routine pass of the same frame must not resume it
  EXPECT_EQ(resumed, 0);
  world.Step();
  EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineFixture, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
  int scaled = 0, real = 0;
  host->StartCoroutine([](int* s) -> Routine {
    co_await Seconds(1.0);
    ++*s;
  }(&scaled));
  host->StartCoroutine([](int* r) -> Routine {
    co_await RealSeconds(1.0);
    ++*r;
  }(&real));
  // Both waits are already running when the scale changes. Three real seconds finish the real wait
  // and add nothing to the scaled one, which afterwards still needs its full second: 0.9 s is too
  // short, and two more frames make about 1.1 s.
  Time::setTimeScale(0);
  world.StepSeconds(3.0, 0.1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  Time::setTimeScale(1);
  world.StepSeconds(0.9, 0.1);
  EXPECT_EQ(scaled, 0);
  world.StepFrames(2, 0.1);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineFixture, ConditionsAreCheckedAtOnceThenEveryFrame) {
  bool flag = true;
  int passes = 0;
  host->StartCoroutine([](bool* f, int* p) -> Routine {
    co_await Until([f] { return *f; });  // already true: no suspension
    ++*p;
    *f = false;
    // The flag was cleared just above, so this wait does suspend, and StartCoroutine returns with
    // one pass counted.
    co_await Until([f] { return *f; });
    ++*p;
    co_await While([f] { return *f; });  // already false
    ++*p;
  }(&flag, &passes));
  EXPECT_EQ(passes, 1);
  world.StepFrames(3);
  EXPECT_EQ(passes, 1);
  flag = true;
  world.Step();
  EXPECT_EQ(passes, 2);
  // The flag was still true when the routine went on to its While wait, so it has been suspended
  // there since the second pass. Clearing the flag lets the next frame count the third.
  flag = false;
  world.Step();
  EXPECT_EQ(passes, 3);
}

TEST_F(RoutineFixture, ChildRunsAtOnceAndParentResumesInTheFrameTheChildEnds) {
  std::vector<std::string> trace;
  auto child = [](std::vector<std::string>* t) -> Routine {
    t->push_back("child start");
    co_await NextFrame{};
    t->push_back("child end");
  };
  host->StartCoroutine([](std::vector<std::string>* t, decltype(child) c) -> Routine {
    t->push_back("parent start");
    // Awaiting a routine runs it up to its first suspension inside this expression. The parent
    // stays suspended until the child's body ends, then goes on in that same frame, here frame 1.
    co_await c(t);
    t->push_back("parent after child @" + std::to_string(Time::frameCount()));
  }(&trace, child));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
  world.Step();
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace[2], "child end");
  EXPECT_EQ(trace[3], "parent after child @1");
}

TEST_F(RoutineFixture, StoppingAParentDestroysItsChildWithoutResumingEither) {
  int guards = 0, resumed = 0;
  auto h = host->StartCoroutine([](int* g, int* r) -> Routine {
    Guard outer(g);
    co_await [](int* g2, int* r2) -> Routine {
      Guard inner(g2);
      co_await Seconds(1);
      ++*r2;
    }(g, r);
    ++*r;
  }(&guards, &resumed));
  world.Step();
  host->StopCoroutine(h);
  // One count comes from the parent's guard and one from the child's: the parent's frame owns the
  // child it awaits. The two seconds stepped next outlast the child's wait and show that neither
  // counter moves.
  EXPECT_EQ(guards, 2);
  world.StepSeconds(2);
  EXPECT_EQ(resumed, 0);
}

TEST_F(RoutineFixture, RoutineThatStopsItselfFinishesItsStepThenIsDestroyedAtTheSuspension) {
  int guards = 0, after = 0, resumed = 0;
  struct Ctx {
    Host* host;
    RoutineHandle self;
  } ctx{host, {}};
  ctx.self = host->StartCoroutine([](Ctx* c, int* g, int* a, int* r) -> Routine {
    Guard guard(g);
    // The first step runs inside StartCoroutine, before its result has been stored in the context.
    // Waiting a frame ensures the handle is filled in by the time the stop call reads it.
    co_await NextFrame{};
    c->host->StopCoroutine(c->self);
    ++*a;  // still runs after the stop call
    // The frame cannot be destroyed while its own code is running, so the guard is still alive
    // here. It goes at the next co_await, and the line after that is never reached.
    EXPECT_EQ(*g, 0);
    co_await NextFrame{};
    ++*r;
  }(&ctx, &guards, &after, &resumed));
  world.StepFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(guards, 1);
  EXPECT_FALSE(host->IsRoutineRunning(ctx.self));
}

TEST_F(RoutineFixture, StopAllOfTheHostFromInsideAStepEndsEveryRoutine) {
  int resumed = 0;
  host->StartCoroutine([](int* r) -> Routine {
    co_await Seconds(5);
    ++*r;
  }(&resumed));
  host->StartCoroutine([](Host* h, int* r) -> Routine {
    co_await NextFrame{};
    // Ends both the routine waiting on the timer and the one making this call, which is still in
    // the middle of a step. Stepping 6 s afterwards exceeds the other's 5 s wait, so a survivor
    // would show in the counter.
    h->StopAllCoroutines();
    co_await NextFrame{};
    ++*r;
  }(host, &resumed));
  world.StepSeconds(6);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(host->RunningRoutineCount(), 0);
}

TEST_F(RoutineFixture, HostDestroyedOrDeactivatedWhileWaitingNeverResumes) {
  int guards = 0, resumed = 0;
  auto body = [](int* g, int* r) -> Routine {
    Guard guard(g);
    co_await Seconds(0.5);
    ++*r;
  };
  GameObject* other = world.engine().CreateGameObject("other");
  Host* otherHost = other->AddComponent<Host>();
  Ref<Host> otherRef(otherHost);
  host->StartCoroutine(body(&guards, &resumed));
  otherHost->StartCoroutine(body(&guards, &resumed));
  world.Step();
  // Two different ways to lose a host: deactivation for one, destruction for the other. Both must
  // destroy the waiting frame, hence two guard counts, rather than merely pause it.
  obj->SetActive(false);
  world.engine().Destroy(other);
  EXPECT_TRUE(otherRef);  // still resolves until the deferred phase
  world.Step();
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(guards, 2);
  obj->SetActive(true);  // reactivation does not revive
  world.StepSeconds(1);
  EXPECT_EQ(resumed, 0);
}

TEST_F(RoutineFixture, EndOfFrameAndPhysicsStepWaits) {
  std::vector<std::string> trace;
  struct Tracer : Component {
    std::vector<std::string>* t;
    void FixedUpdate() override { t->push_back("fixed"); }
    void LateUpdate() override { t->push_back("late"); }
  };
  auto* tr = obj->AddComponent<Tracer>();
  tr->t = &trace;
  // Leaves 0.01 s toward the next 0.02 s physics step. The first frame after the start therefore
  // has a fixed step and the second has none, which is why "fixed" appears once in the first
  // expected trace.
  world.Step(0.01);  // no fixed step yet (accumulator 0.01)
  trace.clear();
  host->StartCoroutine([](std::vector<std::string>* t) -> Routine {
    co_await EndOfFrame{};
    t->push_back("eof");
    co_await EndOfFrame{};  // awaited inside the end-of-frame pass: next frame's
    t->push_back("eof2");
    co_await PhysicsStep{};
    t->push_back("physics");
  }(&trace));
  world.Step(0.01);
  world.Step(0.01);
  EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "late", "eof", "late", "eof2"}));
  trace.clear();
  // With 0.01 s carried over, 0.02 s more gives exactly one physics step. The routine resumes
  // after FixedUpdate and before LateUpdate of that frame.
  world.Step(0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "physics", "late"}));
}

TEST_F(RoutineFixture, ExceptionEndsOnlyThatRoutineAndIsLogged) {
  int guards = 0;
  host->StartCoroutine([](int* g) -> Routine {
    Guard guard(g);
    co_await NextFrame{};
    // Unwinding destroys the guard, so cleanup happens on this path too. The exception stops at
    // the routine: the frame loop goes on and the second routine completes its wait.
    throw std::runtime_error("boom");
  }(&guards));
  int other = 0;
  host->StartCoroutine([](int* o) -> Routine {
    co_await Seconds(0.05);
    ++*o;
  }(&other));
  world.StepFrames(5);
  EXPECT_EQ(guards, 1);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "boom"));
}

TEST_F(RoutineFixture, StaleHandlesAndForeignHandlesAreIgnored) {
  auto h = host->StartCoroutine([]() -> Routine { co_await Seconds(10); }());
  GameObject* o2 = world.engine().CreateGameObject("o2");
  Host* h2 = o2->AddComponent<Host>();
  // The handle is valid but belongs to another host, so the call only logs a warning and the
  // routine keeps running.
  h2->StopCoroutine(h);  // not h2's routine
  EXPECT_TRUE(host->IsRoutineRunning(h));
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "not started on this host"));
  host->StopCoroutine(h);
  host->StopCoroutine(h);  // stale: nothing
  auto h3 = host->StartCoroutine([]() -> Routine { co_await Seconds(10); }());
  host->StopCoroutine(h);  // stale handle of a reused slot must not stop the new routine
  EXPECT_TRUE(host->IsRoutineRunning(h3));
}

TEST_F(RoutineFixture, InactiveHostDoesNotStartRoutines) {
  obj->SetActive(false);
  int ran = 0;
  auto h = host->StartCoroutine([](int* r) -> Routine {
    ++*r;
    // Makes the lambda a coroutine even though it waits for nothing. Calling it only creates the
    // routine; the body begins when a host starts it, so a refused start leaves the counter at 0.
    co_return;
  }(&ran));
  EXPECT_FALSE(h.IsValid());
  EXPECT_EQ(ran, 0);
}

TEST_F(RoutineFixture, AwaitsAnAsyncOperation) {
  world.engine().Scenes().Register("Next", 1, nullptr);
  bool loaded = false;
  auto* keeper = world.engine().CreateGameObject("keeper");
  // Loading a scene would otherwise take the host with it, and a routine ends with its host. The
  // waiting routine must survive the swap to see the result.
  world.engine().DontDestroyOnLoad(keeper);
  Host* kh = keeper->AddComponent<Host>();
  kh->StartCoroutine([](bool* l) -> Routine {
    auto op = Engine::Current()->Scenes().LoadSceneAsync("Next");
    co_await op;
    *l = op->IsDone() && op->Succeeded();
  }(&loaded));
  world.Step();
  EXPECT_FALSE(loaded);  // swapped at this frame's end; seen from the next frame
  world.Step();
  EXPECT_TRUE(loaded);
  EXPECT_EQ(world.engine().Scenes().GetActiveScene().name, "Next");
}
