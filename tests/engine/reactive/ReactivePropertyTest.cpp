// Reactive values, subjects and subscription lifetimes: the first value at once, equal
// values, disposal and subscription during a notification, nested sets, throwing handlers.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/LogType.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/ScopedSubscription.h"
#include "engine/reactive/Subject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

TEST(ReactivePropertyTest, SubscribersGetTheCurrentValueAtOnceThenEveryChange) {
  struct Case {
    const char* name;
    std::vector<int> sets;
    std::vector<int> seen;  // including the first value, 5
  };
  const Case cases[] = {
      {"changes", {6, 7}, {5, 6, 7}},
      {"equal value notifies nobody", {5, 5}, {5}},
      {"back and forth", {6, 5, 5, 6}, {5, 6, 5, 6}},
  };
  for (const Case& k : cases) {
    ReactiveProperty<int> p(5);
    const ReadOnlyReactiveProperty<int>& view = p;
    std::vector<int> seen;
    // The returned subscription is dropped, yet the handler goes on hearing later sets: discarding
    // the handle does not unsubscribe.
    view.Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<int>{5}) << k.name << ": delivered inside Subscribe";
    // A set is compared with the value held at that moment, not with everything seen before. With
    // 6, 5, 5, 6 after the initial 5, only the second of the two adjacent fives is silent.
    for (int v : k.sets) p.SetValue(v);
    EXPECT_EQ(seen, k.seen) << k.name;
  }

  // An empty optional equals another empty one, so setting nullopt first tells nobody. Setting 10
  // notifies once, and the forced set of the same 10 notifies again, which gives two entries.
  ReactiveProperty<std::optional<int>> limit;  // no limit, then one
  std::vector<std::optional<int>> limits;
  limit.SubscribeChanges([&](const std::optional<int>& v) { limits.push_back(v); });
  limit = std::nullopt;
  limit = 10;
  limit.SetValueAndForceNotify(10);
  EXPECT_EQ(limits, (std::vector<std::optional<int>>{10, 10}));
}

TEST(ReactivePropertyTest, DisposalAndSubscriptionDuringANotification) {
  ReactiveProperty<int> p(0);
  std::vector<std::string> calls;
  Subscription second;
  Subscription late;
  Subscription first = p.SubscribeChanges([&](const int& v) {
    calls.push_back("first " + std::to_string(v));
    second.Dispose();  // not yet reached in this notification: skipped
    // A default-constructed subscription counts as disposed, so this subscribes on the first pass
    // only. Subscribe delivers 1 at once, and the notification already under way does not deliver
    // it a second time: "late 1" appears once.
    if (late.IsDisposed())
      late = p.Subscribe([&](const int& x) { calls.push_back("late " + std::to_string(x)); });
  });
  second = p.SubscribeChanges([&](const int& v) { calls.push_back("second " + std::to_string(v)); });
  Subscription self;
  // The handler uses the variable that this assignment fills. That works because SubscribeChanges
  // does not call the handler during subscription.
  self = p.SubscribeChanges([&](const int& v) {
    self.Dispose();  // disposing itself while running is safe
    calls.push_back("self " + std::to_string(v));
  });

  p = 1;
  p = 2;
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 1", "self 1", "first 2", "late 2"}));
  // The two left are the first and the late subscriber; the other two were disposed during the
  // first notification.
  EXPECT_EQ(p.SubscriberCount(), 2u);
}

TEST(ReactivePropertyTest, ASetInsideAHandlerLeavesEverySubscriberOnTheLatestValue) {
  ReactiveProperty<int> p(0);
  std::vector<int> a, b;
  p.SubscribeChanges([&](const int& v) {
    a.push_back(v);
    // The nested set runs a whole notification with 2, reaching both handlers, before control
    // returns to the pass for 1. That outer pass then stops, so the second handler never gets the
    // 1.
    if (v == 1) p = 2;  // a clamp, say
  });
  p.SubscribeChanges([&](const int& v) { b.push_back(v); });
  p = 1;
  EXPECT_EQ(a, (std::vector<int>{1, 2}));
  EXPECT_EQ(b, (std::vector<int>{2})) << "the stale 1 must not arrive after the 2";
  EXPECT_EQ(p.Value(), 2);
}

TEST(ReactivePropertyTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
  testing_support::TestWorld world;
  ReactiveProperty<int> p(0);
  int after = 0;
  p.SubscribeChanges([](const int&) { throw std::runtime_error("bad handler"); });
  p.SubscribeChanges([&](const int& v) { after = v; });
  // The exception does not leave the assignment, so the setter's caller needs no try block of its
  // own.
  p = 3;
  EXPECT_EQ(after, 3);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "bad handler"));
}

TEST(ReactivePropertyTest, APropertyDestroyedByItsOwnHandlerStopsSafely) {
  auto p = std::make_unique<ReactiveProperty<int>>(0);
  int laterCalls = 0;
  // This destroys the property while its SetValue is still on the stack. The notification has to
  // notice that and end without touching the remaining subscribers.
  p->SubscribeChanges([&](const int&) { p.reset(); });
  p->SubscribeChanges([&](const int&) { ++laterCalls; });
  p->SetValue(1);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(laterCalls, 0);
}

TEST(ReactivePropertyTest, ScopedAndCompositeDisposalReleaseTheHandlers) {
  ReactiveProperty<int> p(0);
  auto token = std::make_shared<int>(0);  // captured: its count shows whether handlers were released
  {
    ScopedSubscription scoped = p.Subscribe([token](const int&) {});
    // One reference is the local token and the other is the copy held by the handler. Leaving the
    // block must bring the count back to 1.
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(p.SubscriberCount(), 0u);

  CompositeDisposable list;
  p.Subscribe([token](const int&) {}).AddTo(list);
  list += p.Subscribe([token](const int&) {});
  EXPECT_EQ(token.use_count(), 3);
  // Clear releases both handlers but leaves the list usable, so the next Add keeps its
  // subscription alive. Dispose is final.
  list.Clear();
  EXPECT_EQ(token.use_count(), 1);
  list.Add(p.Subscribe([token](const int&) {}));
  list.Dispose();
  Subscription afterwards = p.Subscribe([token](const int&) {});
  // The list receives a copy of the handle, and disposing that copy also shows through this
  // variable: copies refer to the same subscription.
  list.Add(afterwards);
  EXPECT_TRUE(afterwards.IsDisposed()) << "a disposed list disposes what it is given";
  EXPECT_EQ(token.use_count(), 1);
}

TEST(SubjectTest, OnNextReachesCurrentSubscribersOnly) {
  Subject<std::string> s;
  // A subject does not keep its last value, so this one is not replayed to the later subscriber,
  // unlike a property's current value.
  s.OnNext("nobody hears this");
  std::vector<std::string> seen;
  Subscription sub = s.Subscribe([&](const std::string& v) { seen.push_back(v); });
  s.OnNext("a");
  sub.Dispose();
  s.OnNext("b");
  EXPECT_EQ(seen, std::vector<std::string>{"a"});
}
