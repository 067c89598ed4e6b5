// Multicast events: snapshot raises, duplicates, removal by identity, owners.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/LogType.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

namespace {
// Registers handlers on an Event, raises it and counts the calls. A raise works on the handlers
// present when it began, so adding or removing during it takes effect at the next one. Handlers
// can be removed by token or by object and method, and can be tied to an owner's alive flag.
// Listener serves the tests that remove by object and method.
struct Listener {
  int calls = 0;
  void OnRaise(int) { ++calls; }
};
}  // namespace

TEST(EventTest, RaiseWorksOnASnapshot) {
  Event<int> ev;
  std::vector<std::string> trace;
  bool added = false;
  ev.Add([&](int) {
    trace.push_back("A");
    if (!added) ev.Add([&](int) { trace.push_back("C"); });  // added during the raise
    added = true;
  });
  ev.Add([&](int) { trace.push_back("B"); });
  ev.Add([&](int) {});
  ev.Raise(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"A", "B"}));
  trace.clear();
  ev.Raise(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"A", "B", "C"}));

  Event<> ev2;
  int bCalls = 0;
  // Declared first because the handler captures it by reference; its real value is known only
  // after the second Add.
  EventToken tb = 0;
  ev2.Add([&] { ev2.Remove(tb); });  // removes a later handler during the raise
  tb = ev2.Add([&] { ++bCalls; });
  ev2.Raise();
  EXPECT_EQ(bCalls, 1);  // still called in this raise
  ev2.Raise();
  EXPECT_EQ(bCalls, 1);
}

TEST(EventTest, DuplicatesAndRemovalByMemberIdentity) {
  Event<int> ev;
  Listener a, b;
  ev.Add(&a, &Listener::OnRaise);
  ev.Add(&a, &Listener::OnRaise);
  ev.Add(&b, &Listener::OnRaise);
  ev.Raise(0);
  EXPECT_EQ(a.calls, 2);
  // Takes away one of the two registrations, so the next raise calls a once, from 2 to 3.
  EXPECT_TRUE(ev.Remove(&a, &Listener::OnRaise));
  ev.Raise(0);
  EXPECT_EQ(a.calls, 3);
  EXPECT_EQ(b.calls, 2);
  EXPECT_TRUE(ev.Remove(&a, &Listener::OnRaise));
  EXPECT_FALSE(ev.Remove(&a, &Listener::OnRaise));  // not there: nothing
  EXPECT_FALSE(ev.Remove(EventToken{999}));
  EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventTest, HandlerOfADestroyedOwnerIsNotCalled) {
  testing_support::TestWorld w;
  struct C : Component {};
  GameObject* o = w.engine().CreateGameObject("o");
  C* comp = o->AddComponent<C>();
  Event<> ev;
  int calls = 0;
  // The flag ties the handler to the component, so no Remove is needed when the component goes.
  ev.Add([&] { ++calls; }, comp->GetAliveFlag());
  ev.Raise();
  w.engine().Destroy(o);
  w.Step();
  ev.Raise();
  EXPECT_EQ(calls, 1);
  // The dead handler is not just skipped but dropped from the list.
  EXPECT_EQ(ev.Count(), 0u);
}

TEST(EventTest, ThrowingHandlerIsLoggedAndTheRestStillRun) {
  testing_support::TestWorld w;
  Event<> ev;
  int after = 0;
  ev.Add([] { throw std::runtime_error("handler failed"); });
  ev.Add([&] { ++after; });
  // The exception must not leave Raise, or the second handler would be missed and the test would
  // end here.
  ev.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(w.log().Contains(LogType::Error, "handler failed"));
}
