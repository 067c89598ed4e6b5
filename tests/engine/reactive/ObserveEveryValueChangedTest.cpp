// Polled value watches (per frame and per physics step) and subscriptions tied to an
// owner's destruction, through the ReactiveModule.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogType.h"
#include "engine/reactive/ObserveEveryValueChanged.h"
#include "engine/reactive/ReactiveModule.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Ticker : Component {
  int* value = nullptr;
  bool fixed = false;
  void Update() override {
    if (!fixed) ++*value;
  }
  void FixedUpdate() override {
    if (fixed) ++*value;
  }
};

struct WatchFixture : ::testing::Test {
  int value = 1;
  std::vector<int> seen;
  TestWorld world;
  WatchFixture() { ReactiveModule::Install(world.engine()); }
  Subscription Watch(FrameKind kind = FrameKind::Update, std::vector<int>* into = nullptr) {
    std::vector<int>* out = into ? into : &seen;
    return ObserveEveryValueChanged([this] { return value; }, [out](const int& v) { out->push_back(v); }, kind);
  }
};

}  // namespace

TEST_F(WatchFixture, DeliversTheFirstValueAtOnceThenWhatEachCheckFindsChanged) {
  struct Case {
    const char* name;
    std::vector<int> setsBeforeTheCheck;
    std::vector<int> delivered;
  };
  const Case cases[] = {
      {"1 -> 2 -> 1 within one frame", {2, 1}, {}},
      {"1 -> 2 -> 3 within one frame", {2, 3}, {3}},
      {"unchanged", {}, {}},
  };
  for (const Case& k : cases) {
    value = 1;
    seen.clear();
    Subscription s = Watch();
    EXPECT_EQ(seen, std::vector<int>{1}) << k.name << ": the first value arrives inside the call";
    seen.clear();
    for (int v : k.setsBeforeTheCheck) value = v;
    world.Step();
    EXPECT_EQ(seen, k.delivered) << k.name;
    s.Dispose();
  }
  world.Step();
  EXPECT_EQ(ReactiveModule::Of(&world.engine())->WatchCount(FrameKind::Update), 0u);
}

TEST_F(WatchFixture, FrameWatchesRunAfterUpdateAndStepWatchesAfterEachFixedUpdate) {
  value = 0;
  std::vector<int> perStep;
  GameObject* obj = world.engine().CreateGameObject("ticker");
  auto* ticker = obj->AddComponent<Ticker>();
  ticker->value = &value;
  Watch(FrameKind::Update);
  world.Step();
  world.Step();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2})) << "a change in Update is seen in the same frame";

  ticker->fixed = true;
  seen.clear();
  Watch(FrameKind::FixedUpdate, &perStep);
  world.Step(0.1);  // five physics steps of 0.02 s
  EXPECT_EQ(perStep, (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(seen, std::vector<int>{7}) << "the frame watch sees only the last of the five";
}

TEST_F(WatchFixture, NothingReachesAnOwnerOnceItIsDestroyed) {
  int getterCalls = 0;
  std::vector<int> propertySeen;
  auto token = std::make_shared<int>(0);  // captured by the property handler
  ReactiveProperty<int> amount(0);
  GameObject* obj = world.engine().CreateGameObject("bar");
  auto* bar = obj->AddComponent<Component>();

  ObserveEveryValueChanged([this, &getterCalls] { ++getterCalls; return value; },
                           [this](const int& v) { seen.push_back(v); }, FrameKind::FixedUpdate)
      .AddTo(bar);
  amount.SubscribeChanges([&propertySeen, token](const int& v) { propertySeen.push_back(v); }).AddTo(bar);
  int drivenReads = 0;
  ObserveEveryValueChanged(
      amount, [&amount, &drivenReads] { ++drivenReads; return amount.Value(); },
      [this](const int& v) { seen.push_back(100 + v); }, FrameKind::FixedUpdate)
      .AddTo(bar);
  auto* module = ReactiveModule::Of(&world.engine());
  EXPECT_EQ(module->TrackedCount(), 3u);  // the watches and the property subscription

  world.engine().Destroy(obj);
  world.Step(0.02);
  EXPECT_EQ(token.use_count(), 2) << "swept in the next tick, not before";
  world.Step(0.02);
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(module->TrackedCount(), 0u);
  EXPECT_EQ(amount.SubscriberCount(), 0u);

  const int callsAfterDeath = getterCalls;
  value = 9;
  amount = 9;
  world.StepFrames(3, 0.02);
  EXPECT_EQ(getterCalls, callsAfterDeath) << "the getter of a dead owner is not read";
  EXPECT_EQ(drivenReads, 2) << "read at its making and its first check only";
  EXPECT_EQ(seen, (std::vector<int>{1, 100}));
  EXPECT_TRUE(propertySeen.empty());
  EXPECT_EQ(module->WatchCount(FrameKind::FixedUpdate), 0u);
}

TEST(ObserveEveryValueChangedTest, WithoutTheModuleTheFirstValueStillArrivesAndAnErrorSaysWhy) {
  Engine bare(std::make_unique<ManualClock>());  // no modules installed
  auto rec = std::make_shared<RecorderSink>();
  bare.GetLog().AddSink(rec);
  std::vector<int> seen;
  ObserveEveryValueChanged([] { return 4; }, [&seen](const int& v) { seen.push_back(v); });
  EXPECT_EQ(seen, std::vector<int>{4});
  EXPECT_TRUE(rec->Contains(LogType::Error, "no ReactiveModule"));
}

TEST_F(WatchFixture, ALastCheckAtQuitReachesWatchesMadeDuringTheLastFrame) {
  // A frame watch that, on its first change, starts a step watch of another value: the kind
  // of watch a saver registers for a counter that appears during a check.
  int counter = 0;
  std::vector<int> saved;
  Subscription inner;
  bool made = false;
  Subscription outer = ObserveEveryValueChanged(
      [this] { return value; },
      [&](const int& v) {
        if (v == 1 || made) return;
        made = true;
        inner = ObserveEveryValueChanged([&counter] { return counter; }, [&saved](const int& c) { saved.push_back(c); },
                                         FrameKind::FixedUpdate);
        counter = 40;  // changed after its first value, in the same check
      });
  value = 2;
  world.Step();
  ASSERT_EQ(saved, std::vector<int>{0});
  ReactiveModule::Of(&world.engine())->CheckPending();
  EXPECT_EQ(saved, (std::vector<int>{0, 40}));
  ReactiveModule::Of(&world.engine())->CheckPending();
  EXPECT_EQ(saved, (std::vector<int>{0, 40})) << "nothing changed since";
}

namespace {

// Four watches made in this order, each either polled or driven by the property it reads
// (C is always polled): A reads p; B reads q and sets p to 10 q; C reads p; D reads p and
// disposes A when it sees 20. Frames change them from outside and through the handlers
// (behind and ahead of the running watch's place). Returns "label@frame=value" per delivery.
std::vector<std::string> Deliveries(bool driven, FrameKind kind) {
  std::vector<std::string> out;
  TestWorld world;
  ReactiveModule::Install(world.engine());
  ReactiveProperty<int> p(0);
  ReactiveProperty<int> q(0);
  Subscription a;
  auto watch = [&](const char* label, ReactiveProperty<int>& source, bool polled, std::function<void(int)> then) {
    auto handler = [&out, &world, label, then](const int& v) {
      out.push_back(std::string(label) + "@" + std::to_string(world.engine().TimeData().frameCount) + "=" +
                    std::to_string(v));
      if (then) then(v);
    };
    auto getter = [&source] { return source.Value(); };
    return driven && !polled ? ObserveEveryValueChanged(source, getter, handler, kind)
                             : ObserveEveryValueChanged(getter, handler, kind);
  };
  a = watch("A", p, false, nullptr);
  Subscription b = watch("B", q, false, [&p](int v) { p = 10 * v; });
  Subscription c = watch("C", p, true, nullptr);
  Subscription d = watch("D", p, false, [&a](int v) {
    if (v == 20) a.Dispose();
  });
  world.Step();
  q = 1;
  world.Step();
  world.Step();
  p = 5;
  p = 10;  // undone before the check
  world.Step();
  p = 3;
  world.Step();
  q = 2;
  world.Step();
  p.SetValueAndForceNotify(p.Value());
  world.Step();
  p = 7;
  world.Step();
  return out;
}

}  // namespace

TEST(DrivenWatchTest, DeliversWhatThePolledWatchWouldInTheSameChecks) {
  for (FrameKind kind : {FrameKind::Update, FrameKind::FixedUpdate}) {
    const std::vector<std::string> polled = Deliveries(false, kind);
    EXPECT_EQ(Deliveries(true, kind), polled);
    if (kind != FrameKind::Update) continue;  // step checks fall in other frames
    // The story the polled watches tell: A (behind B) hears B's change a check later, C and
    // D (ahead of it) in the same check; A is gone once D saw 20.
    const std::vector<std::string> expected = {"A@0=0", "B@0=0", "C@0=0", "D@0=0", "B@2=1", "C@2=10", "D@2=10",
                                               "A@3=10", "A@5=3", "C@5=3", "D@5=3", "B@6=2", "C@6=20", "D@6=20",
                                               "C@8=7", "D@8=7"};
    EXPECT_EQ(polled, expected);
  }
}

TEST_F(WatchFixture, ADrivenWatchReadsItsGetterOnlyAfterItsSourceChanged) {
  ReactiveProperty<int> amount(1);
  int reads = 0;
  Subscription s = ObserveEveryValueChanged(
      amount, [&] { ++reads; return amount.Value(); }, [this](const int& v) { seen.push_back(v); });
  world.StepFrames(10);
  EXPECT_EQ(reads, 2) << "at its making and at its first check";
  amount = 2;
  amount = 3;
  world.StepFrames(10);
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  s.Dispose();
  world.Step();
  EXPECT_EQ(ReactiveModule::Of(&world.engine())->WatchCount(FrameKind::Update), 0u);
  EXPECT_EQ(amount.SubscriberCount(), 0u) << "the watch's hold on its source ends with it";
}
