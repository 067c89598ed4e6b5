// Sequences: layout and exact timings, loops, nesting, kill and complete, ownership.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Plays tweens on one target object in steps of a chosen length and writes callbacks down as
// "name@step", so a test can compare both their order and the step in which they came.
struct SequenceFixture : ::testing::Test {
  std::vector<std::string> events;  // before the world: callbacks may run in its teardown
  int step = 0;
  TestWorld world;
  GameObject* obj = world.engine().CreateGameObject("target");
  Transform& t = obj->transform();

  // The step number is read when the callback runs, not when it is made. The text is captured by
  // copy, so the callback can outlive the argument.
  std::function<void()> Record(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(step)); };
  }
  void Steps(int count, double dt) {
    for (int i = 0; i < count; ++i) {
      // Counted before the world moves, so callbacks within the first step record 1.
      ++step;
      world.Step(dt);
    }
  }
  // With a linear ease the expected position is simply the elapsed share of the duration.
  Tween Linear(Tween tween) { return tween.SetEase(Ease::Linear); }
  // How many recorded events begin with `what`.
  long Count(const std::string& what) const {
    // rfind at position 0 is a prefix test, which ignores the step number after the "@".
    return std::count_if(events.begin(), events.end(), [&what](const std::string& e) { return e.rfind(what, 0) == 0; });
  }
};

}  // namespace

TEST_F(SequenceFixture, AppendJoinIntervalAndCallbacksKeepExactTimes) {
  // x: [0, 0.2]  y: [0, 0.4]  call at 0.3  interval [0.4, 0.5]  call at 0.5  z: [0.5, 0.7]
  Sequence seq =
      Sequence::Create()
          .Append(Linear(Tweens::MoveX(t, 1.0f, 0.2f)).OnComplete(Record("x done")))
          .Join(Linear(Tweens::MoveY(t, 2.0f, 0.4f)).OnComplete(Record("y done")))
          .InsertCallback(0.3f, Record("call 0.3"))
          .AppendInterval(0.1f)
          .AppendCallback(Record("call 0.5"))
          .Append(Linear(Tweens::MoveZ(t, 1.0f, 0.2f)).OnStart(Record("z start")).OnComplete(Record("z done")))
          .OnComplete(Record("done"))
          .OnKill(Record("killed"));
  // The joined y tween is the longer one and sets the end to 0.4; the interval adds 0.1 and z adds
  // 0.2. The callback inserted at 0.3 lies within that span and does not extend it.
  EXPECT_FLOAT_EQ(seq.Duration(), 0.7f);
  // One row for each step of 0.1 s. The eighth lies past the end and shows that a finished
  // sequence leaves the position alone.
  const Vector3 expected[] = {{0.5f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 1.5f, 0.0f}, {1.0f, 2.0f, 0.0f},
                              {1.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 0.5f}, {1.0f, 2.0f, 1.0f}, {1.0f, 2.0f, 1.0f}};
  for (const Vector3& position : expected) {
    Steps(1, 0.1);
    EXPECT_TRUE(Vector3::Approximately(t.position(), position)) << "step " << step;
  }
  // The callback and the z tween share the time 0.5, so the one appended first comes first.
  // Completion is reported before the kill, both in the final step.
  const std::vector<std::string> order = {"x done@2",  "call 0.3@3", "y done@4", "call 0.5@5",
                                          "z start@5", "z done@7",   "done@7",   "killed@7"};
  EXPECT_EQ(events, order);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceFixture, AStepCrossingSeveralItemsPlaysThemInOrder) {
  Sequence::Create()
      .Append(
          Tweens::MoveX(t, 1.0f, 0.2f).OnComplete([this] { events.push_back("x=" + std::to_string(t.position().x)); }))
      .AppendCallback(Record("call"))
      .Append(Tweens::MoveY(t, 1.0f, 0.2f).OnStart(Record("y start")).OnComplete(Record("y done")))
      .OnComplete(Record("done"));
  // The first step of 0.3 s passes the end of x at 0.2 and goes 0.1 s into y. By the time x
  // reports completion it must already stand on its end value, hence "x=1.000000" and not an
  // overshoot.
  Steps(1, 0.3);
  Steps(1, 0.3);
  const std::vector<std::string> order = {"x=1.000000", "call@1", "y start@1", "y done@2", "done@2"};
  EXPECT_EQ(events, order);
}

TEST_F(SequenceFixture, JoinedTweensOfOneDurationEndInTheSameStep) {
  Sequence::Create()
      .Append(Tweens::MoveX(t, 1.0f, 0.5f).SetEase(Ease::InCubic).OnComplete(Record("x")))
      .Join(Tweens::MoveY(t, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete(Record("y")))
      .Join(Tweens::MoveZ(t, 1.0f, 0.5f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1)).OnComplete(Record("z")));
  // Thirty steps of 1/60 s add up to 0.5 s with rounding on the way. The three tweens must still
  // end in step 30, and exactly on 1 despite their different curves.
  Steps(30, 1.0 / 60.0);
  EXPECT_EQ(events, (std::vector<std::string>{"x@30", "y@30", "z@30"}));
  EXPECT_EQ(t.position(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(SequenceFixture, PrependAndInsertMoveTheTimeline) {
  // After the calls: z [0, 0.1], y [0.1, 0.2], x [0.2, 0.4].
  Sequence seq = Sequence::Create()
                     .Append(Linear(Tweens::MoveX(t, 1.0f, 0.2f)))
                     .PrependInterval(0.1f)
                     .Insert(0.0f, Linear(Tweens::MoveY(t, 1.0f, 0.1f)))
                     .Prepend(Linear(Tweens::MoveZ(t, 1.0f, 0.1f)));
  EXPECT_FLOAT_EQ(seq.Duration(), 0.4f);
  const Vector3 expected[] = {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
  for (const Vector3& position : expected) {
    Steps(1, 0.1);
    EXPECT_TRUE(Vector3::Approximately(t.position(), position)) << "step " << step;
  }
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceFixture, LoopTypesOfASequence) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> x;  // after each step of 0.1 s; the timeline lasts 0.2 s
    int calls;             // a callback at 0.1 s
  };
  // With restart, a step that lands on the end of a cycle already shows the start of the next one,
  // so x reads 0 at 0.2 s and reaches 1 in the last cycle alone. With yoyo the way back counts as
  // a loop of its own, so two loops end at 0 and the callback fires in both directions.
  const Case cases[] = {
      {"restart", LoopType::Restart, 3, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}, 3},
      {"yoyo", LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Both cases move the same object, and the first leaves it at x = 1.
    t.setPosition({0.0f, 0.0f, 0.0f});
    Sequence::Create()
        .Append(Linear(Tweens::MoveX(t, 1.0f, 0.2f)))
        .InsertCallback(0.1f, Record("call"))
        .SetLoops(c.loops, c.type)
        .OnStepComplete(Record("cycle"))
        .OnComplete(Record("done"));
    for (float x : c.x) {
      Steps(1, 0.1);
      EXPECT_FLOAT_EQ(t.position().x, x) << "step " << step;
    }
    EXPECT_EQ(Count("call"), c.calls);
    EXPECT_EQ(Count("cycle"), c.loops);
    EXPECT_EQ(Count("done"), 1);
  }
}

TEST_F(SequenceFixture, NestedSequencePlaysAtItsPlaceAndIsControlledByItsParent) {
  Sequence inner = Sequence::Create()
                       .Append(Linear(Tweens::MoveX(t, 1.0f, 0.2f)))
                       .Append(Linear(Tweens::MoveY(t, 1.0f, 0.2f)))
                       .OnComplete(Record("inner done"));
  Sequence outer = Sequence::Create()
                       .AppendInterval(0.1f)
                       .Append(inner)
                       .AppendCallback(Record("after"))
                       .OnComplete(Record("outer done"));
  // A nested sequence belongs to its parent, so killing it directly logs a warning and changes
  // nothing, as the positions below confirm.
  inner.Kill();  // refused: the outer sequence plays it
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "inside a sequence"));
  const Vector3 expected[] = {
      {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.0f}};
  for (const Vector3& position : expected) {
    Steps(1, 0.1);
    EXPECT_TRUE(Vector3::Approximately(t.position(), position)) << "step " << step;
  }
  // inner fills [0.1, 0.5] of the outer timeline, so its completion, the callback and the outer
  // completion fall in one step, from the inside out.
  EXPECT_EQ(events, (std::vector<std::string>{"inner done@5", "after@5", "outer done@5"}));
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceFixture, ACallbackKillingItsSequenceStopsItThere) {
  Sequence other = Sequence::Create().Append(Linear(Tweens::MoveZ(t, 1.0f, 1.0f))).OnKill(Record("other killed"));
  // Created empty first because the callback below captures the handle by reference; both handles
  // must stay alive while the steps run.
  Sequence seq = Sequence::Create();
  seq.Append(Linear(Tweens::MoveX(t, 1.0f, 0.2f)))
      .AppendCallback([&seq, &other] {
        other.Kill();
        seq.Kill();
      })
      .Append(Linear(Tweens::MoveY(t, 1.0f, 0.2f)).OnStart(Record("y start")))
      .OnComplete(Record("done"))
      .OnKill(Record("killed"));
  Steps(5, 0.1);
  // The kill takes effect inside the callback: the y tween behind it does not start, and the
  // sequence reports no completion.
  EXPECT_EQ(events, (std::vector<std::string>{"other killed@2", "killed@2"}));
  EXPECT_EQ(t.position().x, 1.0f);
  EXPECT_EQ(t.position().y, 0.0f);
  // other had already played step 2 when it was killed, so it stops at 0.2 and stays there.
  EXPECT_FLOAT_EQ(t.position().z, 0.2f);
}

TEST_F(SequenceFixture, CompleteMidWayPlaysTheRestInOrder) {
  Sequence seq = Sequence::Create()
                     .Append(Tweens::MoveX(t, 1.0f, 0.2f).OnComplete(Record("x done")))
                     .AppendCallback(Record("call"))
                     .Append(Tweens::MoveY(t, 2.0f, 0.2f).OnStart(Record("y start")).OnComplete(Record("y done")))
                     .OnComplete(Record("done"))
                     .OnKill(Record("killed"));
  Steps(1, 0.1);
  // Complete runs the remaining items at once and in timeline order, including the start callback
  // of a tween that had not begun. They are therefore recorded with step 1.
  seq.Complete();
  EXPECT_EQ(t.position(), Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(events, (std::vector<std::string>{"x done@1", "call@1", "y start@1", "y done@1", "done@1", "killed@1"}));
  // Further steps must add nothing to the six events.
  Steps(3, 0.1);
  EXPECT_EQ(events.size(), 6u);
}

TEST_F(SequenceFixture, EndlessSequenceCompletesAtTheEndOfItsCycle) {
  Sequence seq =
      Sequence::Create().Append(Linear(Tweens::MoveX(t, 1.0f, 0.4f))).SetLoops(-1).OnComplete(Record("done"));
  Steps(5, 0.1);
  // After 0.5 s of a 0.4 s cycle, 0.1 s of the second one has passed: 0.1 / 0.4 = 0.25.
  EXPECT_FLOAT_EQ(t.position().x, 0.25f);
  // An endless sequence has no last loop, so killing it with completion jumps to the end of the
  // current cycle and reports done once.
  seq.Kill(true);
  EXPECT_EQ(t.position().x, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"done@5"}));
}

TEST_F(SequenceFixture, SequenceDiesWithTheTargetOfAnyOfItsTweens) {
  GameObject* other = world.engine().CreateGameObject("other");
  Sequence seq = Sequence::Create()
                     .Append(Linear(Tweens::MoveX(other->transform(), 1.0f, 0.2f)))
                     .Append(Linear(Tweens::MoveY(t, 1.0f, 0.2f)).OnStart(Record("y start")))
                     .OnKill(Record("killed"))
                     .OnComplete(Record("done"));
  Steps(1, 0.1);
  // Destroyed between steps. The kill is recorded in step 2, so the loss is handled when the world
  // next runs, and the y tween does not start although its own target still exists.
  world.engine().Destroy(other);
  Steps(4, 0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"killed@2"}));
  EXPECT_EQ(t.position().y, 0.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceFixture, RelativeSequenceMakesItsTweensRelative) {
  t.setPosition({5.0f, 1.0f, 0.0f});
  // Targets are added to the starting position: y goes from 1 to 1 + 2 = 3, x from 5 to 5 - 1 = 4.
  // Absolute targets would give 2 and -1.
  Sequence::Create()
      .Append(Tweens::MoveY(t, 2.0f, 0.2f))
      .SetRelative()
      .Append(Tweens::MoveX(t, -1.0f, 0.2f));  // placed after the mark: relative too
  Steps(4, 0.1);
  EXPECT_EQ(t.position().y, 3.0f);
  EXPECT_EQ(t.position().x, 4.0f);
}

TEST_F(SequenceFixture, LayoutIsRefusedOnceStartedAndTweensArePlacedOnce) {
  Tween shared = Tweens::MoveX(t, 1.0f, 0.2f);
  Sequence first = Sequence::Create().Append(shared);
  Sequence second = Sequence::Create().Append(shared);
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "already belongs to a sequence"));
  // The refused tween adds no time, so the second sequence stays empty.
  EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
  Steps(1, 0.1);
  // One step has been played, so the layout is fixed and the duration stays at 0.2.
  first.Append(Tweens::MoveY(t, 1.0f, 0.2f));
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "only be changed before it starts"));
  EXPECT_FLOAT_EQ(first.Duration(), 0.2f);
  Tween started = Tweens::MoveZ(t, 1.0f, 0.5f);
  // Lets the free tween begin on its own, which is what makes it unfit for a sequence. The refusal
  // leaves it running by itself.
  Steps(1, 0.1);
  Sequence::Create().Append(started);
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "already started"));
  EXPECT_TRUE(started.IsActive());
}
