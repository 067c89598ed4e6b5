// Tweens: exact ends, callbacks, kill and complete, ownership, loops, clocks, re-entrancy.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Members are built top to bottom: obj needs the world's engine, and t is a reference into obj, so
// t dangles once a test has had obj destroyed and freed.
struct TweenFixture : ::testing::Test {
  std::vector<std::string> events;  // before the world: callbacks may run in its teardown
  TestWorld world;
  GameObject* obj = world.engine().CreateGameObject("target");
  Transform& t = obj->transform();

  // The label is captured by value because the callback runs long after this call has returned. It
  // also captures this, so the result suits tweens that play in the fixture's own world.
  std::function<void()> Record(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(events.begin(), events.end(), what)); }
};

}  // namespace

TEST(TweenEndTest, MoveReachesItsEndValueExactlyOnItsLastStep) {
  struct Case {
    const char* name;
    Ease ease;
    bool curve;
    float duration;
    double dt;
    // steps * dt equals duration in each row (15 / 60 s = 0.25 s, 8 * 0.05 s = 0.4 s), so the last
    // of these steps is the one that has to land on the end.
    int steps;
  };
  const Case cases[] = {
      {"linear", Ease::Linear, false, 0.5f, 0.1, 5},
      {"out quad at 60 fps", Ease::OutQuad, false, 1.0f, 1.0 / 60.0, 60},
      {"in-out cubic", Ease::InOutCubic, false, 0.3f, 0.02, 15},
      {"out back overshoots on the way", Ease::OutBack, false, 0.25f, 1.0 / 60.0, 15},
      {"authored curve", Ease::Linear, true, 0.4f, 0.05, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int completes = 0;
    // A new world per case keeps one mover out of the next case. completes is declared before it,
    // so the reference in the callback outlives the engine playing the tween.
    TestWorld w;
    Transform& t = w.engine().CreateGameObject("mover")->transform();
    t.setPosition({1.0f, 7.0f, 0.0f});
    Tween move = Tweens::MoveX(t, 4.0f, c.duration).OnComplete([&completes] { ++completes; });
    if (c.curve) {
      move.SetEase(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    } else {
      move.SetEase(c.ease);
    }
    w.StepFrames(c.steps - 1, c.dt);
    // One step short of the end. The check is for unequal, not for less, because OutBack is
    // already past 4 here and still has to come back.
    EXPECT_NE(t.position().x, 4.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(move.IsActive());
    w.Step(c.dt);
    // Compared exactly: steps of 0.1 or 1/60 s add up with rounding error, and a value worked out
    // from that sum could miss 4 by a little.
    EXPECT_EQ(t.position().x, 4.0f);
    EXPECT_EQ(t.position().y, 7.0f);  // a one-axis move leaves the other axes alone
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(move.IsActive());
    w.StepFrames(5, c.dt);
    EXPECT_EQ(t.position().x, 4.0f);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenFixture, CallbacksFireInOrderAndTheEndFiresOnce) {
  Tweens::MoveX(t, 1.0f, 0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(2)
      .OnStart(Record("start"))
      .OnUpdate(Record("update"))
      .OnStepComplete(Record("step"))
      .OnComplete(Record("complete"))
      .OnKill(Record("kill"));
  world.StepFrames(8, 0.1);
  // Four steps fill the two 0.2 s cycles. By frame: start, update / step, update / update /
  // update, step, complete, kill. The inner cycle end is reported before that frame's update, the
  // last one after it. The other four frames add nothing.
  const std::vector<std::string> expected = {"start",  "update", "step",     "update", "update",
                                             "update", "step",   "complete", "kill"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenFixture, KillStopsWhereItIsWhileCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    void (*stop)(Tween&);
    // Expected x right after the stop. One 0.1 s step of 0.4 s is a quarter of the way to 2, so a
    // plain stop leaves 0.5 and a completion gives 2.
    float x;
    int completes;
  };
  const Case cases[] = {
      {"Kill()", [](Tween& tw) { tw.Kill(); }, 0.5f, 0},
      {"Kill(true)", [](Tween& tw) { tw.Kill(true); }, 2.0f, 1},
      {"Complete()", [](Tween& tw) { tw.Complete(); }, 2.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the recorded events and the position are reset before each
    // tween is made.
    events.clear();
    t.setPosition({0.0f, 0.0f, 0.0f});
    Tween move =
        Tweens::MoveX(t, 2.0f, 0.4f).SetEase(Ease::Linear).OnComplete(Record("complete")).OnKill(Record("kill"));
    world.Step(0.1);
    c.stop(move);
    EXPECT_FLOAT_EQ(t.position().x, c.x);
    EXPECT_EQ(Count("complete"), c.completes);
    // OnKill marks the end of the tween, however it came about, so it is expected after Complete()
    // as well as after both kinds of Kill.
    EXPECT_EQ(Count("kill"), 1);
    EXPECT_FALSE(move.IsActive());
    // A second stop and later frames change nothing.
    move.Kill(true);
    move.Complete();
    world.StepFrames(5, 0.1);
    EXPECT_FLOAT_EQ(t.position().x, c.x);
    EXPECT_EQ(Count("complete"), c.completes);
    EXPECT_EQ(Count("kill"), 1);
  }
}

TEST_F(TweenFixture, CompleteOnAnEndlessTweenFinishesItsCurrentCycle) {
  Tween move = Tweens::MoveX(t, 1.0f, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  world.StepFrames(5, 0.1);  // into the second cycle
  // 0.5 s is one and a quarter cycles of 0.4 s, and an incremental loop begins each cycle where
  // the last one ended: 1 + 0.25.
  EXPECT_FLOAT_EQ(t.position().x, 1.25f);
  move.OnComplete(Record("complete"));
  // An endless tween has no final cycle to jump to, so it ends with the one it is in. That is the
  // second, which ends at 2 with two loops counted.
  move.Complete();
  EXPECT_FLOAT_EQ(t.position().x, 2.0f);
  EXPECT_EQ(Count("complete"), 1);
  EXPECT_EQ(move.CompletedLoops(), 2);
}

TEST_F(TweenFixture, TweenOfADestroyedTargetNeverRunsAgainAndFiresOnKill) {
  int writes = 0;
  float value = 0.0f;
  // The getter and setter touch only locals, so nothing but the owner passed first ties this tween
  // to obj. The write count shows whether losing that owner stops it.
  Tween fade = Tweens::Fade(
                   obj, [&value] { return value; },
                   [&value, &writes](float v) {
                     value = v;
                     ++writes;
                   },
                   1.0f, 1.0f)
                   .OnComplete(Record("complete"))
                   .OnKill(Record("kill"));
  world.Step(0.1);
  ASSERT_EQ(writes, 1);
  world.engine().Destroy(obj);  // between frames: still in memory at the next tween phase
  world.StepFrames(3, 0.1);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(Count("kill"), 1);
  EXPECT_EQ(Count("complete"), 0);
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenFixture, TweenOfATargetAlreadyGoneIsDroppedWithoutCallbacks) {
  Tween move =
      Tweens::MoveX(t, 5.0f, 1.0f).OnUpdate(Record("update")).OnKill(Record("kill")).OnComplete(Record("complete"));
  world.Step(0.1);
  // The first step has recorded an update; the list is emptied so that any callback after the
  // destruction shows up in the check below.
  events.clear();
  world.engine().Destroy(obj);
  world.engine().ProcessDestroyQueue();  // the transform's memory is gone now
  move.Complete();                       // must not write to it
  world.StepFrames(3, 0.1);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenFixture, TargetDestroyedDuringThePassIsKilledInThatPass) {
  GameObject* other = world.engine().CreateGameObject("other");
  int writes = 0;
  float value = 0.0f;
  // First in the pass: steps, then the second tween's callback destroys its owner.
  Tweens::To(
      other, [&value] { return value; },
      [&value, &writes](float v) {
        value = v;
        ++writes;
      },
      1.0f, 1.0f)
      .OnKill(Record("kill other"));
  Ref<GameObject> otherRef(other);
  Tweens::MoveX(t, 1.0f, 1.0f).OnUpdate([this, otherRef] {
    // The callback runs again in the second frame, after other has been destroyed. Testing the Ref
    // first keeps a stale pointer from being handed to Destroy.
    if (otherRef) world.engine().Destroy(otherRef.Get());
  });
  world.Step(0.1);
  EXPECT_EQ(writes, 1);
  // Checked after a single frame: the kill has to come in the pass in which the owner was
  // destroyed, although that owner's tween had already taken its step.
  EXPECT_EQ(Count("kill other"), 1);
  world.Step(0.1);
  EXPECT_EQ(writes, 1);
}

TEST_F(TweenFixture, TweensWriteAfterLateUpdateSoTheirValueHoldsAtTheEndOfTheFrame) {
  struct Pusher : Component {
    void Update() override { transform().setPosition({50.0f, 0.0f, 0.0f}); }
    void LateUpdate() override { transform().setPosition({60.0f, 0.0f, 0.0f}); }
  };
  obj->AddComponent<Pusher>();
  // A tween of no length writes its end value, 1, in the coming frame. Were the tween phase before
  // LateUpdate, the Pusher would leave x at 60.
  Tweens::MoveX(t, 1.0f, 0.0f);
  world.Step(0.1);
  EXPECT_EQ(t.position().x, 1.0f);
}

TEST_F(TweenFixture, DeactivatingTheTargetDoesNotStopItsTween) {
  Tweens::MoveX(t, 1.0f, 0.2f).SetEase(Ease::Linear);
  // The tween's clock does not depend on the active flag: two steps of 0.1 s still fill its 0.2 s
  // and bring x to 1.
  obj->SetActive(false);
  world.StepFrames(2, 0.1);
  EXPECT_EQ(t.position().x, 1.0f);
}

TEST(TweenLoopTest, LoopTypesGiveTheseValues) {
  struct Case {
    const char* name;
    LoopType type;
    std::vector<float> values;  // after each step of 0.25 s, one cycle lasting 1 s, 3 cycles
  };
  // A cycle's end belongs to the next cycle, except for the last. Restart therefore shows 0 at
  // steps 4 and 8 but 1 at step 12, and yoyo ends at 1 because its third cycle runs forwards
  // again.
  const Case cases[] = {
      {"restart", LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
      {"yoyo", LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
      {"incremental",
       LoopType::Incremental,
       {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f, 2.75f, 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int stepCompletes = 0;
    int completes = 0;
    TestWorld w;
    Transform& t = w.engine().CreateGameObject("looper")->transform();
    Tweens::MoveX(t, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnStepComplete([&stepCompletes] { ++stepCompletes; })
        .OnComplete([&completes] { ++completes; });
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      // 0.25 has an exact binary form, so the sum carries no rounding error and the cycles end
      // precisely on steps 4, 8 and 12.
      w.Step(0.25);
      EXPECT_FLOAT_EQ(t.position().x, c.values[i]) << "step " << i + 1;
    }
    // The last cycle reports its own end too, so three cycles give three step callbacks beside the
    // one completion.
    EXPECT_EQ(stepCompletes, 3);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenFixture, YoyoMirrorsTheEaseInTime) {
  // InQuad squares the time: 0.25 gives 0.0625. At 1.25 s the way back reads the curve at 0.75,
  // giving 0.5625; easing the return as a fresh InQuad move would give 1 - 0.0625 = 0.9375.
  Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  world.Step(0.25);
  EXPECT_FLOAT_EQ(t.position().x, 0.0625f);
  world.StepFrames(4, 0.25);  // 0.25 s into the way back: the same point of the curve
  EXPECT_FLOAT_EQ(t.position().x, 0.5625f);
}

TEST_F(TweenFixture, TimeScaleZeroHoldsScaledTweensButNotUnscaledOnes) {
  Tween scaled = Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on the unscaled clock, so ten frames of 0.1 s finish its
  // second while the scaled one gets no time at all.
  Tween unscaled = Tweens::MoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Time::setTimeScale(0.0f);
  world.StepFrames(10, 0.1);
  EXPECT_EQ(t.position().x, 0.0f);
  EXPECT_EQ(t.position().y, 1.0f);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_FALSE(unscaled.IsActive());
  Time::setTimeScale(0.5f);
  world.StepFrames(10, 0.1);  // one real second is half a second of game time
  EXPECT_FLOAT_EQ(t.position().x, 0.5f);
}

TEST_F(TweenFixture, CallbacksCanKillTweensTheirOwnIncluded) {
  // Its own, from OnUpdate: stops at once, no completion.
  int updates = 0;
  Tween self = Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear).OnKill(Record("self killed"));
  // The callback is set after the tween is made because it needs the handle. It keeps a copy, and
  // the lambda is mutable so that Kill can be called on that copy.
  self.OnUpdate([&updates, self]() mutable {
    if (++updates == 2) self.Kill();
  });
  self.OnComplete(Record("self complete"));
  world.StepFrames(5, 0.1);
  EXPECT_EQ(updates, 2);
  // Two updates of 0.1 s leave x at 0.2; the three frames that follow the kill do not move it.
  EXPECT_FLOAT_EQ(t.position().x, 0.2f);
  EXPECT_EQ(Count("self killed"), 1);
  EXPECT_EQ(Count("self complete"), 0);

  // Another one, and a new one made from inside the pass (it joins the next frame).
  t.setPosition({0.0f, 0.0f, 0.0f});
  Tween victim;
  Tween made;
  // This tween lasts one step, so its completion runs inside the first pass. victim and made are
  // captured by reference because both get their tweens later.
  Tweens::MoveX(t, 1.0f, 0.1f).OnComplete([&, this] {
    victim.Kill();
    made = Tweens::MoveZ(t, 1.0f, 0.2f).SetEase(Ease::Linear);
  });
  // Made after the tween that kills it, so it comes later in the pass and is killed before its
  // first step. That is why y stays at exactly 0.
  victim = Tweens::MoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  world.Step(0.1);
  EXPECT_EQ(t.position().y, 0.0f);
  EXPECT_EQ(t.position().z, 0.0f);
  EXPECT_FALSE(victim.IsActive());
  world.Step(0.1);
  EXPECT_EQ(t.position().y, 0.0f);
  EXPECT_FLOAT_EQ(t.position().z, 0.5f);
}

TEST_F(TweenFixture, CompleteFromItsOwnCallbackFinishesTheStepFirst) {
  Tween move = Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  // Each update asks for completion. The first comes from the 0.1 s step, and the jump to the end
  // sends the second, whose own Complete() must not cause a third update or a second completion.
  move.OnUpdate([move, this]() mutable {
    events.push_back("update");
    move.Complete();
  });
  move.OnComplete(Record("complete")).OnKill(Record("kill"));
  world.Step(0.1);
  EXPECT_EQ(t.position().x, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"update", "update", "complete", "kill"}));
}

TEST_F(TweenFixture, ExceptionInACallbackIsLoggedAndPlayGoesOn) {
  // OnStart runs in the first step. An exception there must cost neither the frame nor the tween,
  // which still completes after its two steps.
  Tweens::MoveX(t, 1.0f, 0.2f).OnStart([] { throw std::runtime_error("boom"); }).OnComplete(Record("complete"));
  world.StepFrames(2, 0.1);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "boom"));
  EXPECT_EQ(Count("complete"), 1);
}

TEST_F(TweenFixture, TweenMadeDuringAFrameStartsInItsTweenPhaseWithoutTime) {
  struct Starter : Component {
    Tween made;
    void Update() override {
      // A default handle is not valid, so the first Update makes the tween and the second one
      // leaves it playing.
      if (!made.IsValid()) made = Tweens::MoveX(transform(), 1.0f, 0.2f).SetEase(Ease::Linear);
    }
  };
  auto* starter = obj->AddComponent<Starter>();
  t.setPosition({0.0f, 0.0f, 0.0f});
  world.Step(0.1);
  EXPECT_TRUE(starter->made.IsActive());
  // The tween is already active but has been given no time. Had it received this frame's 0.1 s, x
  // would be at 0.5 one frame early.
  EXPECT_EQ(starter->made.Elapsed(), 0.0f);
  EXPECT_EQ(t.position().x, 0.0f);
  world.Step(0.1);
  EXPECT_FLOAT_EQ(t.position().x, 0.5f);
}

TEST_F(TweenFixture, StartValuesAreReadAfterTheDelayAndRelativeEndsAtStartPlusValue) {
  t.setPosition({0.0f, 5.0f, 0.0f});
  // Counted from the creation, the delay ends at 0.2 s and the move at 0.4 s. From the later y of
  // 1 it goes to 1 + 2 = 3; a start read at creation would have led from 5 to 7.
  Tweens::MoveY(t, 2.0f, 0.2f).SetEase(Ease::Linear).SetRelative().SetDelay(0.2f).OnStart(Record("start"));
  world.Step(0.1);
  EXPECT_EQ(Count("start"), 0);
  t.setPosition({0.0f, 1.0f, 0.0f});  // moved while the tween waits
  world.Step(0.1);
  EXPECT_EQ(Count("start"), 1);
  EXPECT_EQ(t.position().y, 1.0f);
  world.Step(0.1);
  EXPECT_FLOAT_EQ(t.position().y, 2.0f);
  world.Step(0.1);
  EXPECT_EQ(t.position().y, 3.0f);
}

TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
  Tween move = Tweens::MoveX(t, 1.0f, 0.4f).SetEase(Ease::Linear);
  world.Step(0.1);
  move.Pause();
  EXPECT_TRUE(move.IsActive());
  EXPECT_FALSE(move.IsPlaying());
  // Together with the step before the pause, these three frames add up to the whole 0.4 s, so a
  // pause that still counted time would end the move.
  world.StepFrames(3, 0.1);
  EXPECT_FLOAT_EQ(t.position().x, 0.25f);
  move.Play();
  world.Step(0.1);
  EXPECT_FLOAT_EQ(t.position().x, 0.5f);
}

TEST_F(TweenFixture, ZeroAndBadDurationsEndInTheFirstStep) {
  Tweens::MoveX(t, 3.0f, 0.0f).OnComplete(Record("zero"));
  Tweens::MoveY(t, 3.0f, -1.0f).OnComplete(Record("negative"));
  // Endless cycles of no length could never be played out within a step, so this tween has to end
  // after one completion, with a warning.
  Tweens::MoveZ(t, 3.0f, 0.0f).SetLoops(-1).OnComplete(Record("endless zero"));
  world.Step(0.1);
  EXPECT_EQ(t.position(), Vector3(3.0f, 3.0f, 3.0f));
  EXPECT_EQ(Count("zero") + Count("negative") + Count("endless zero"), 3);
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "negative"));
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "zero length"));
}

TEST_F(TweenFixture, RotationTakesTheShorterWayUnlessRelative) {
  t.setEulerAngles({0.0f, 350.0f, 0.0f});
  // From 350 to 10 degrees the shorter way is 20 degrees through 0, so halfway is the identity;
  // the long way round would be at 180.
  Tweens::Rotate(t, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  world.StepFrames(2, 0.25);
  EXPECT_TRUE(Quaternion::Approximately(t.rotation(), Quaternion::identity(), 1e-5f));
  // The first rotation has to finish here, since the relative one below takes its start, 10
  // degrees, from where this one ends.
  world.StepFrames(2, 0.25);
  EXPECT_TRUE(Quaternion::Approximately(t.rotation(), Quaternion::Euler(0.0f, 10.0f, 0.0f), 1e-5f));

  Tweens::Rotate(t, {0.0f, 270.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetRelative();
  world.StepFrames(2, 0.25);  // 135 degrees on: the long way, as asked
  EXPECT_TRUE(Quaternion::Approximately(t.rotation(), Quaternion::Euler(0.0f, 145.0f, 0.0f), 1e-5f));
}

TEST_F(TweenFixture, ValueTweensOfVectorsAndColours) {
  // These locals die before the fixture's world, and with a null target no owner would end the
  // tweens. Both are therefore played to their end before the test returns.
  Color colour = Color::black();
  Vector3 point;
  Tweens::To(
      nullptr, [&colour] { return colour; }, [&colour](Color c) { colour = c; }, Color::white(), 0.2f)
      .SetEase(Ease::Linear);
  Tweens::To(
      nullptr, [&point] { return point; }, [&point](Vector3 v) { point = v; }, Vector3(2, 4, 6), 0.2f)
      .SetEase(Ease::Linear);
  world.Step(0.1);
  EXPECT_FLOAT_EQ(colour.g, 0.5f);
  EXPECT_FLOAT_EQ(colour.a, 1.0f);
  EXPECT_EQ(point, Vector3(1, 2, 3));
  world.Step(0.1);
  EXPECT_EQ(colour, Color::white());
  EXPECT_EQ(point, Vector3(2, 4, 6));
}

TEST_F(TweenFixture, CurveEaseIsReadOverItsKeySpan) {
  // The keys span 0 to 2 s while the tween lasts 1 s. Halfway through, the curve is read at 1 s
  // and gives 0.5; read at the tween's own 0.5 s it would give 0.25.
  Tweens::MoveX(t, 1.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f));
  world.StepFrames(2, 0.25);
  EXPECT_FLOAT_EQ(t.position().x, 0.5f);
  // An empty curve has no value to give. SetEase warns at once, before any frame, and the tween
  // then moves as with a linear ease.
  Tweens::MoveY(t, 1.0f, 1.0f).SetEase(AnimationCurve());
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "empty ease curve"));
  world.Step(0.25);
  EXPECT_FLOAT_EQ(t.position().y, 0.25f);
}

TEST_F(TweenFixture, KillTweensOfAndKillAll) {
  GameObject* other = world.engine().CreateGameObject("other");
  Tween mine = Tweens::MoveX(t, 1.0f, 1.0f).OnKill(Record("mine"));
  Tween theirs = Tweens::MoveX(other->transform(), 1.0f, 1.0f);
  Sequence holding = Sequence::Create().Append(Tweens::MoveY(t, 1.0f, 1.0f));
  TweenManager& manager = TweenManager::Of(world.engine());
  // The two are the plain tween and the sequence, which is found through the tween appended to it
  // and goes as a whole.
  EXPECT_EQ(manager.KillTweensOf(obj), 2);
  EXPECT_FALSE(mine.IsActive());
  EXPECT_FALSE(holding.IsActive());
  EXPECT_TRUE(theirs.IsActive());
  EXPECT_EQ(Count("mine"), 1);
  // Passing true completes what is killed, so the remaining tween reaches exactly 1 although no
  // frame has run.
  EXPECT_EQ(manager.KillAll(true), 1);
  EXPECT_EQ(other->transform().position().x, 1.0f);
  EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST(TweenHandleTest, EmptyAndStaleHandlesAreSafe) {
  Tween empty;
  // Each setter has to hand back a usable handle even when there is no tween behind it, or this
  // chain would break at its first link.
  empty.SetDelay(1.0f).SetLoops(3).OnComplete([] {}).Kill(true);
  empty.Complete();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_FALSE(empty.IsValid());

  Tween kept;
  {
    TestWorld w;
    // kept is declared outside the block, so the handle outlives both the engine and the target it
    // was made for.
    kept = Tweens::MoveX(w.engine().CreateGameObject("gone")->transform(), 1.0f, 1.0f);
    w.Step(0.1);
    EXPECT_TRUE(kept.IsActive());
  }  // the engine and the target are gone
  EXPECT_FALSE(kept.IsActive());
  kept.Complete();
  kept.Kill();
  kept.Pause();

  // No engine at all: nothing is made.
  float v = 0.0f;
  Tween none = Tweens::To(
      nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f);
  EXPECT_FALSE(none.IsValid());
}
