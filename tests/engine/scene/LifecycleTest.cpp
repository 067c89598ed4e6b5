// Object lifecycle: hook order, deferred creation and destruction, activation, lookups.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

using Trace = std::vector<std::string>;

// Appends "id.hook" to a trace shared by all recorders of a test, so one vector comparison checks
// both which hooks ran and how they interleave between objects. The trace is not owned and must
// stay alive for as long as the component can get a hook.
struct Recorder : Component {
  Trace* trace = nullptr;
  std::string id;
  Recorder(Trace* t, std::string i) : trace(t), id(std::move(i)) {}
  void Rec(const char* hook) { trace->push_back(id + "." + hook); }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

// Members are destroyed in reverse order of declaration, so the world goes first and the trace
// after it. Swapping the two would let teardown hooks write into a dead vector.
struct LifecycleFixture : ::testing::Test {
  Trace trace;  // outlives the world: teardown hooks still record
  TestWorld world;
  Engine& E() { return world.engine(); }
};

}  // namespace

TEST_F(LifecycleFixture, HooksRunInOrderAcrossALifetime) {
  GameObject* o = E().CreateGameObject("a");
  o->AddComponent<Recorder>(&trace, "a");
  // No Step has run yet: Awake and OnEnable come from inside AddComponent, while Start waits for
  // the first frame.
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"}));
  world.Step();
  E().Destroy(o);
  world.Step();
  // There is one Update for two Steps: once destroyed, the object gets no further pass in the
  // second Step, just OnDisable followed by OnDestroy.
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleFixture, ObjectCreatedDuringUpdateJoinsAfterStart) {
  struct Spawner : Component {
    Trace* trace;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      trace->push_back("spawn");
      Engine::Current()->CreateGameObject("b")->AddComponent<Recorder>(trace, "b");
      trace->push_back("spawned");
    }
  };
  // The trace pointer is set after AddComponent returns. That is early enough because Spawner
  // overrides Update alone, which first runs in the Step below.
  E().CreateGameObject("s")->AddComponent<Spawner>()->trace = &trace;
  world.Step();
  // Awake and OnEnable fall between "spawn" and "spawned", so they run inside the call even in the
  // middle of a pass. The new object misses the running update pass, but still gets Start and
  // LateUpdate in the same frame.
  EXPECT_EQ(trace, (Trace{"spawn", "b.Awake", "b.OnEnable", "spawned", "b.Start", "b.LateUpdate"}));
}

TEST_F(LifecycleFixture, DestroyedLaterInThePassIsSkippedAndRefEmptiesAfterTheFrame) {
  struct Killer : Component {
    GameObject* victim;
    Ref<GameObject>* seen;
    bool resolvedDuringFrame = false;
    // The killer's object is created before the victim, so this Update comes first in the pass and
    // the victim is already pending when its own turn comes. The Ref is read after Destroy to show
    // that the object still resolves until the frame ends.
    void Update() override {
      Engine::Current()->Destroy(victim);
      resolvedDuringFrame = static_cast<bool>(*seen);
    }
  };
  GameObject* k = E().CreateGameObject("k");
  auto* killer = k->AddComponent<Killer>();
  GameObject* v = E().CreateGameObject("v");
  v->AddComponent<Recorder>(&trace, "v");
  Ref<GameObject> ref(v);
  killer->victim = v;
  killer->seen = &ref;
  // Drops the Awake and OnEnable recorded while v was set up, leaving the hooks of the one frame
  // under test.
  trace.clear();
  world.Step();
  EXPECT_TRUE(killer->resolvedDuringFrame);
  EXPECT_FALSE(ref);
  // Start is still there because v was alive when the starts ran, ahead of the update pass in
  // which it was killed.
  EXPECT_EQ(trace, (Trace{"v.Start", "v.OnDisable", "v.OnDestroy"}));  // no Update, no LateUpdate
}

// OnDestroy is paired with Awake: a component that was never active gets neither, and gets no
// frame passes either.
TEST_F(LifecycleFixture, InactiveTemplateGetsNoAwakeAndNoOnDestroy) {
  GameObject* o = E().CreateGameObject("t", false);
  o->AddComponent<Recorder>(&trace, "t");
  world.Step();
  E().Destroy(o);
  world.Step();
  EXPECT_TRUE(trace.empty());
}

TEST_F(LifecycleFixture, DeactivatingAParentDisablesTheSubtreeAndChildrenDieFirst) {
  GameObject* p = E().CreateGameObject("p");
  GameObject* c = E().CreateGameObject("c", true, &p->transform());
  p->AddComponent<Recorder>(&trace, "p");
  c->AddComponent<Recorder>(&trace, "c");
  world.Step();
  trace.clear();
  p->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  // SetActive on the parent leaves the child's own flag alone. Only the combined state along the
  // parent chain changes, which is why activating the parent is enough to bring the child back.
  EXPECT_TRUE(c->activeSelf());
  world.Step();
  // The Step in between adds nothing, so an inactive subtree gets no passes. Disabling runs from
  // the parent down.
  EXPECT_EQ(trace, (Trace{"p.OnDisable", "c.OnDisable"}));
  trace.clear();
  p->SetActive(true);
  E().Destroy(p);
  world.Step();
  // Enabling also runs from the parent down and does not repeat Awake. Destruction goes the other
  // way, and the child finishes both OnDisable and OnDestroy before the parent's OnDisable.
  EXPECT_EQ(trace, (Trace{"p.OnEnable", "c.OnEnable", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleFixture, DisabledComponentSkipsPassesAndStartsOnce) {
  GameObject* o = E().CreateGameObject("a");
  auto* r = o->AddComponent<Recorder>(&trace, "a");
  // AddComponent has already run Awake and OnEnable, but Start is still owed. It is held back
  // until the component is enabled for a frame.
  r->setEnabled(false);
  world.Step();
  r->setEnabled(true);
  world.Step();
  r->setEnabled(false);
  r->setEnabled(true);
  world.Step();
  int starts = static_cast<int>(std::count(trace.begin(), trace.end(), "a.Start"));
  int updates = static_cast<int>(std::count(trace.begin(), trace.end(), "a.Update"));
  // The first Step finds the component disabled and runs nothing, the second gives Start and
  // Update, and the third gives Update alone. Turning it off and on between frames does not earn a
  // second Start.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(updates, 2);
}

TEST_F(LifecycleFixture, LookupsFindActiveObjectsByTypeNameAndTag) {
  struct Base : Component {};
  struct Derived : Base {};
  GameObject* a = E().CreateGameObject("same");
  a->AddComponent<Derived>();
  GameObject* b = E().CreateGameObject("same");
  b->AddComponent<Base>();
  b->setTag("Player");
  GameObject* hidden = E().CreateGameObject("hidden", false);
  hidden->AddComponent<Base>();
  EXPECT_EQ(E().FindObjectOfType<Base>()->gameObject().name(), "same");
  EXPECT_EQ(&E().FindObjectOfType<Base>()->gameObject(), a);  // creation order, subclasses match
  EXPECT_EQ(&E().FindObjectOfExactType<Base>()->gameObject(), b);  // exact type only
  // The Derived on a and the Base on b make two. Passing true adds the one on the hidden object,
  // which makes three.
  EXPECT_EQ(E().FindObjectsOfType<Base>().size(), 2u);
  EXPECT_EQ(E().FindObjectsOfType<Base>(true).size(), 3u);
  EXPECT_EQ(E().Find("same"), a);
  EXPECT_EQ(E().Find("hidden"), nullptr);
  EXPECT_EQ(E().FindWithTag("Player"), b);
  // No Step follows, so a is still waiting for the destroy queue. Lookups drop it at once all the
  // same, and the shared name now leads to b.
  E().Destroy(a);
  EXPECT_EQ(E().Find("same"), b);  // pending objects are not found
}

// The kept search must see every change of the tree the way a fresh search does.
TEST_F(LifecycleFixture, AKeptSearchFollowsEveryChangeOfTheTree) {
  struct Found : Component {};
  GameObject* parent = E().CreateGameObject("parent");
  GameObject* child = E().CreateGameObject("child", true, &parent->transform());
  Found* onChild = child->AddComponent<Found>();
  GameObject* loose = E().CreateGameObject("loose", false);
  loose->AddComponent<Found>();
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes run in this order on one tree, each starting from what the last one left. Once the
  // child hangs under loose, activating loose makes the child active again and destroying loose
  // takes the child with it, so moving an entry changes what later entries test.
  const Change changes[] = {
      {"a component added", [&] { parent->AddComponent<Found>(); }},
      {"the parent deactivated", [&] { parent->SetActive(false); }},
      {"the parent activated", [&] { parent->SetActive(true); }},
      {"the child re-parented under an inactive object", [&] { child->transform().SetParent(&loose->transform()); }},
      {"the inactive object activated", [&] { loose->SetActive(true); }},
      {"a component disabled", [&] { onChild->setEnabled(false); }},
      {"a component enabled", [&] { onChild->setEnabled(true); }},
      {"a component destroyed", [&] { E().Destroy(onChild); }},
      {"an object made", [&] { E().CreateGameObject("late")->AddComponent<Found>(); }},
      {"an object destroyed", [&] { E().Destroy(loose); }},
      {"the destruction done", [&] { E().ProcessDestroyQueue(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Both forms are asked before the change so that a kept list exists to go stale. Without this
    // the later call might build its list afresh, and a missed update would go unnoticed.
    for (bool includeInactive : {false, true}) (void)E().ObjectsOfType<Found>(includeInactive);  // kept before
    change.apply();
    for (bool includeInactive : {false, true})
      EXPECT_EQ(E().ObjectsOfType<Found>(includeInactive), E().FindObjectsOfType<Found>(includeInactive));
  }
}

// The engine keeps, per type searched, the components of that type: a search must answer
// what a walk over every object's components answers, also for a type first searched before
// any was made, a subclass and a type reached through a second base.
TEST_F(LifecycleFixture, ASearchByTypeFindsWhatAWalkOfEveryObjectFinds) {
  struct Kind : Component {};
  struct SubKind : Kind {};
  // Face is not a Component. Inside WithFace it is a second base with, as a rule, an address of
  // its own, so a search for Face has to return the converted pointer and not the component's
  // address.
  struct Face {
    virtual ~Face() = default;
  };
  struct WithFace : Component, Face {};
  struct Other : Component {};
  // The reference answer, built without the engine's per-type lists. The pointer parameter only
  // serves to deduce T and is passed as null. Pending components are left out, and inactive ones
  // too unless asked for.
  auto walk = [this]<class T>(T*, bool includeInactive) {
    std::vector<std::pair<std::uint64_t, T*>> found;
    for (const auto& obj : E().AllObjects())
      for (const auto& c : obj->components())
        if (c->IsAlive() && !c->IsPendingDestroy() && (includeInactive || obj->activeInHierarchy()))
          if (auto* t = dynamic_cast<T*>(c.get())) found.emplace_back(c->GetInstanceID(), t);
    // The walk goes object by object, but the answers are expected in instance id order. The two
    // can differ here: hidden is made before "sub", yet gets its Kind after "sub" has got its
    // SubKind.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<T*> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
  };
  // Checks the list and the single lookup against the same walk: the single form must give the
  // first of the list, or null when the list is empty.
  auto check = [&]<class T>(T* none) {
    for (bool includeInactive : {false, true}) {
      const std::vector<T*> expected = walk(none, includeInactive);
      EXPECT_EQ(E().FindObjectsOfType<T>(includeInactive), expected);
      EXPECT_EQ(E().FindObjectOfType<T>(includeInactive), expected.empty() ? nullptr : expected.front());
    }
  };
  GameObject* hidden = E().CreateGameObject("hidden", false);
  Kind* first = nullptr;
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // Order matters. The first entry changes nothing, so all three types are searched while none
  // exists, and "one destroyed" needs the pointer that an earlier entry stored in first.
  const Change changes[] = {
      {"nothing made yet", [] {}},
      {"another type made", [&] { E().CreateGameObject("other")->AddComponent<Other>(); }},
      {"a subclass made", [&] { E().CreateGameObject("sub")->AddComponent<SubKind>(); }},
      {"one made on an inactive object", [&] { first = hidden->AddComponent<Kind>(); }},
      {"one made through a second base", [&] { E().CreateGameObject("face")->AddComponent<WithFace>(); }},
      {"the inactive object activated", [&] { hidden->SetActive(true); }},
      {"one destroyed", [&] { E().Destroy(first); }},
      {"the destruction done", [&] { E().ProcessDestroyQueue(); }},
      {"one made after", [&] { E().CreateGameObject("late")->AddComponent<Kind>(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    check(static_cast<Kind*>(nullptr));
    check(static_cast<SubKind*>(nullptr));
    check(static_cast<Face*>(nullptr));
  }
}

// GetComponent remembers its answers: they must follow every change of the object's
// components the way a fresh search does, also for a type reached through a second base.
TEST_F(LifecycleFixture, ARememberedComponentLookupFollowsEveryChangeOfTheObject) {
  struct Base : Component {};
  struct Derived : Base {};
  struct Marker {
    virtual ~Marker() = default;
  };
  struct Marked : Component, Marker {};
  GameObject* o = E().CreateGameObject("o");
  Base* first = nullptr;
  Marked* marked = nullptr;
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The lambdas capture first and marked by reference, so the entries that destroy them must come
  // after the ones that fill them. After "the first destroyed" the Base lookup has to move from
  // the Derived to the plain Base, and the Derived lookup has to give null, even before the queue
  // is processed.
  const Change changes[] = {
      {"nothing yet", [] {}},
      {"a subclass added", [&] { first = o->AddComponent<Derived>(); }},
      {"the base added after it", [&] { o->AddComponent<Base>(); }},
      {"one with a second base added", [&] { marked = o->AddComponent<Marked>(); }},
      {"the first destroyed", [&] { E().Destroy(first); }},
      {"the destruction done", [&] { E().ProcessDestroyQueue(); }},
      {"a subclass added again", [&] { o->AddComponent<Derived>(); }},
      {"the one with a second base destroyed", [&] { E().Destroy(marked); }},
      {"the object destroyed", [&] { E().Destroy(o); }},
  };
  // The expected answer is the first of a full search, or null when that finds nothing.
  const auto fresh = [](auto found) { return found.empty() ? nullptr : found.front(); };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    (void)o->GetComponent<Base>();  // remembered before the change
    (void)o->GetComponent<Derived>();
    (void)o->GetComponent<Marker>();
    // The three lookups above have just stored their answers, so each change lands on remembered
    // results, including remembered nulls for types not added yet.
    change.apply();
    EXPECT_EQ(o->GetComponent<Base>(), fresh(o->GetComponents<Base>()));
    EXPECT_EQ(o->GetComponent<Derived>(), fresh(o->GetComponents<Derived>()));
    EXPECT_EQ(o->GetComponent<Marker>(), fresh(o->GetComponents<Marker>()));
  }
  // The queue is not processed after the last change, so o is still there to be asked although it
  // is marked for destruction.
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);  // everything on a destroyed object is pending
}

TEST_F(LifecycleFixture, SurvivorsKeepTheirRoutinesAcrossASceneLoad) {
  // Registers the scene under both a name and the index 3, which the load below uses. The callback
  // fills the scene when it is loaded.
  E().Scenes().Register("Level", 3, [this](const Scene&) {
    Engine::Current()->CreateGameObject("levelThing")->AddComponent<Recorder>(&trace, "new");
  });
  struct Waiter : Component {};
  GameObject* keep = E().CreateGameObject("keep");
  E().DontDestroyOnLoad(keep);
  GameObject* lose = E().CreateGameObject("lose");
  lose->AddComponent<Recorder>(&trace, "old");
  int keptResumed = 0, lostResumed = 0;
  // The counter comes in as a parameter because a coroutine copies its parameters into its own
  // frame, whereas lambda captures stay in the lambda object.
  auto body = [](int* r) -> Routine {
    co_await Seconds(0.1);
    ++*r;
  };
  keep->AddComponent<Waiter>()->StartCoroutine(body(&keptResumed));
  lose->AddComponent<Waiter>()->StartCoroutine(body(&lostResumed));
  auto op = E().Scenes().LoadSceneAsync(3);
  // One Step is enough to finish the load. Both routines were started before it, so the kept one
  // has to carry its wait across the change of scene.
  world.Step();
  EXPECT_TRUE(op->IsDone());
  world.StepSeconds(0.3);
  // 0.3 seconds is well past the 0.1 second wait. The surviving routine resumes exactly once, and
  // the other one went away with its object.
  EXPECT_EQ(keptResumed, 1);
  EXPECT_EQ(lostResumed, 0);
  EXPECT_NE(E().Find("keep"), nullptr);
  EXPECT_EQ(E().Find("lose"), nullptr);
  EXPECT_NE(E().Find("levelThing"), nullptr);
  EXPECT_EQ(E().Scenes().GetActiveScene().name, "Level");
  // An ASSERT, so the test stops here instead of indexing into a trace that is too short.
  ASSERT_GE(trace.size(), 4u);
  EXPECT_EQ(trace[0], "old.Awake");
}

TEST_F(LifecycleFixture, UnknownSceneFailsWithAnError) {
  auto op = E().Scenes().LoadSceneAsync("Nowhere");
  // Failure is reported through the operation itself: it comes back already done, with no Step
  // needed, and not succeeded.
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Succeeded());
  EXPECT_TRUE(world.log().Contains(LogType::Error, "Nowhere"));
}

TEST_F(LifecycleFixture, HookExceptionsAreLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("bad update"); }
  };
  // The thrower is made before the recorder, so its exception comes up ahead of a's turn in the
  // update pass. Finding a.Update in the trace shows that the pass went on afterwards.
  E().CreateGameObject("t")->AddComponent<Thrower>();
  GameObject* o = E().CreateGameObject("a");
  o->AddComponent<Recorder>(&trace, "a");
  world.Step();
  EXPECT_TRUE(world.log().Contains(LogType::Error, "bad update"));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "a.Update"), trace.end());
}
