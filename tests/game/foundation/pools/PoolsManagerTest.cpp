// The persistent pools (PoolsManager) and the effect pools (AbstractPoolsManager): pools by
// exact class and tag, pre-created elements, random reuse, growth, the hook order, and the
// guards against double returns, destroyed elements and missing pools.

#include "engine/scene/SceneManager.h"
#include "game/foundation/pools/PoolsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Templates.h"
#include "game/foundation/pools/AbstractPoolsManager.h"
#include "game/foundation/pools/PoolableElement.h"
#include "game/foundation/pools/ProgressivePoolObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using game::PoolsManager;
using testing_support::TestWorld;

namespace {

using Trace = std::vector<std::string>;

// The container's one binding. A non-null service pointer in an element therefore shows that
// injection reached it.
struct Service {};

// Writes each hook it receives into a shared trace as object name plus hook name, so a test can
// compare the order of calls within and between elements. It implements IConstructable so that
// injection shows up in the same trace.
struct Bullet : game::PoolableElement, IConstructable {
  Trace* trace = nullptr;
  Service* service = nullptr;
  // The trace pointer is used unchecked, so it must be set before the first hook fires. The
  // template builders do this right after AddComponent.
  void Rec(const std::string& hook) { trace->push_back(gameObject().name() + "." + hook); }
  void Construct(DiContainer& c) override {
    service = c.Resolve<Service>();
    Rec("Construct");
  }
  void Awake() override { Rec("Awake"); }
  void Subscribe() override { Rec("Subscribe"); }
  void OnRetrieved() override { Rec("OnRetrieved"); }
  void Unsubscribe() override { Rec("Unsubscribe"); }
  void OnReturned() override { Rec("OnReturned"); }
};
// Adds nothing but a distinct typeid. Pools are keyed by exact class, so this type must never be
// found under Bullet, although it is one.
struct HeavyBullet : Bullet {};

// Counts its hooks, so a test can tell one return from two, which the active state alone can't
// show.
struct Fading : game::ProgressivePoolObject {
  int returned = 0;
  int resets = 0;
  void OnReturned() override { ++returned; }
  void Reset() override { ++resets; }
};

struct PoolsFixture : ::testing::Test {
  // Members are destroyed in reverse order of declaration, so a hook that fires while the world is
  // torn down still has a live vector to write to.
  Trace trace;  // outlives the world
  TestWorld world;
  DiContainer container;

  // The templates belong to this world's engine, so each test registers its own. "Plain"
  // deliberately builds an object without a poolable component, to provoke the error for unusable
  // entries.
  void SetUp() override {
    container.Bind<Service>().AsSingle();
    auto& templates = TemplateRegistry::Of(world.engine());
    auto bullet = [this](GameObject& root) { root.AddComponent<Bullet>()->trace = &trace; };
    templates.Register("Bullet", bullet);
    templates.Register("BulletB", bullet);
    templates.Register("Heavy", [this](GameObject& root) { root.AddComponent<HeavyBullet>()->trace = &trace; });
    templates.Register("Fade", [](GameObject& root) { root.AddComponent<Fading>(); });
    templates.Register("Plain", [](GameObject&) {});
  }

  // The order matters: the manager sits on an inactive object while its entries are filled in and
  // the container injects it, and activation comes last because it sets off the pre-creation.
  // Activated earlier, it would start with no entries and no way to inject new elements.
  PoolsManager* MakeManager(std::vector<PoolsManager::PoolableElementContainer> entries) {
    GameObject* obj = world.engine().CreateGameObject("Pools", false);
    auto* manager = obj->AddComponent<PoolsManager>();
    manager->poolableElements = std::move(entries);
    container.InjectGameObject(*obj);
    obj->SetActive(true);
    return manager;
  }
  // Both helpers search the whole log of the test for a piece of the text. An expected absence
  // therefore has to be checked before anything later in the test logs the same words.
  bool Warned(const char* text) { return world.log().Contains(LogType::Warning, text); }
  bool Failed(const char* text) { return world.log().Contains(LogType::Error, text); }
};

// The six hooks of an element that is created, retrieved and returned once, as happens during
// pre-creation. Construct and Awake belong to creation, so a later retrieval of the same element
// repeats just the hooks from Subscribe on.
Trace Cycle(const std::string& name) {
  return {name + ".Construct", name + ".Awake",       name + ".Subscribe",
          name + ".OnRetrieved", name + ".Unsubscribe", name + ".OnReturned"};
}

}  // namespace

// The two "shot" entries meet in one pool because their class and tag agree, while "Heavy" gets
// its own. The "Plain" entry costs an error but does not stop the valid entries from being set up.
TEST_F(PoolsFixture, EntriesOfOneClassAndTagShareAPoolAndEachTemplatePreCreatesOneElement) {
  PoolsManager* m = MakeManager({{"shot", "Bullet"}, {"shot", "BulletB"}, {"heavy", "Heavy"}, {"skip", ""}, {"x", "Plain"}});
  EXPECT_EQ(m->gameObject().sceneHandle(), kDontDestroyScene);
  EXPECT_TRUE(Failed("template \"Plain\" has no PoolableElement"));

  // A pool is looked up by typeid and tag together; the template name plays no part in the key.
  PoolsManager::PoolContainer* shots = m->Find(typeid(Bullet), "shot");
  ASSERT_NE(shots, nullptr);
  EXPECT_EQ(shots->ElementTemplates(), (std::vector<std::string>{"Bullet", "BulletB"}));
  EXPECT_EQ(shots->InactiveElements().size(), 2u);
  EXPECT_TRUE(shots->ActiveElements().empty());
  EXPECT_EQ(shots->Holder()->name(), "pool.Bullet");
  EXPECT_EQ(shots->Holder()->sceneHandle(), kDontDestroyScene);
  // What an idle element must look like: switched off, parked under the holder, linked back to its
  // pool and already injected. The back link is what lets an element return itself without naming
  // a tag.
  for (const auto& e : shots->InactiveElements()) {
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(e->transform().parent(), &shots->Holder()->transform());
    EXPECT_EQ(e->pool(), shots);
    EXPECT_NE(static_cast<Bullet*>(e.Get())->service, nullptr);  // injected before Awake
  }
  // Each template ran one full retrieve and return cycle, dependencies first.
  Trace expected = Cycle("Bullet");
  // The cycles follow one another in entry order without mixing: six hooks for Bullet, six for
  // BulletB, six for Heavy, 18 in all. Each element is thus back in its pool before the next
  // template is built.
  for (auto& s : Cycle("BulletB")) expected.push_back(s);
  for (auto& s : Cycle("Heavy")) expected.push_back(s);
  EXPECT_EQ(trace, expected);

  // Exact class: a subclass has its own pool; an unknown tag or class gives nullptr.
  EXPECT_EQ(m->RetrieveElement<Bullet>("heavy"), nullptr);
  EXPECT_EQ(m->RetrieveElement<Bullet>("none"), nullptr);
  EXPECT_EQ(m->RetrieveElement<game::PoolableElement>("shot"), nullptr);
  // A failed retrieval is silent and reports itself by nullptr alone, unlike the return, destroy
  // and list calls, which log an error for a missing pool.
  EXPECT_FALSE(Failed("RetrieveElement"));

  // Both pre-created elements are handed out before the pool grows.
  Bullet* a = m->RetrieveElement<Bullet>("shot");
  Bullet* b = m->RetrieveElement<Bullet>("shot");
  ASSERT_TRUE(a && b);
  // Compared as a set because reuse picks a free element at random, so either one may come first.
  EXPECT_EQ((std::set<std::string>{a->gameObject().name(), b->gameObject().name()}),
            (std::set<std::string>{"Bullet", "BulletB"}));
  // The pool started with two free elements and both are out, so this call has to build a third.
  Bullet* c = m->RetrieveElement<Bullet>("shot");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c != a && c != b);
  EXPECT_TRUE(c->gameObject().activeSelf());
  // The active list keeps the order of retrieval, with the newly built element at the end.
  EXPECT_EQ(m->GetActiveElements<Bullet>("shot"), (std::vector<Bullet*>{a, b, c}));
  EXPECT_TRUE(shots->InactiveElements().empty());
}

// A caller can configure an element in the callback before any hook reads it. The element is a
// reused one, so neither Construct nor Awake appears in the trace again.
TEST_F(PoolsFixture, PreCreateSeesTheElementInactiveBeforeItsHooks) {
  PoolsManager* m = MakeManager({{"heavy", "Heavy"}});
  // Drops the six entries that pre-creation wrote, leaving just this retrieval to compare.
  trace.clear();
  HeavyBullet* seen = nullptr;
  HeavyBullet* got = m->RetrieveElement<HeavyBullet>("heavy", [&](HeavyBullet* e) {
    seen = e;
    trace.push_back(e->gameObject().activeSelf() ? "preCreate active" : "preCreate inactive");
  });
  EXPECT_EQ(seen, got);
  EXPECT_EQ(trace, (Trace{"preCreate inactive", "Heavy.Subscribe", "Heavy.OnRetrieved"}));
}

// Covers where an element ends up after a return, and what happens when it is returned again while
// it is already in the free list.
TEST_F(PoolsFixture, ReturnsKeepLocalValuesAndASecondReturnIsOnlyADeactivation) {
  PoolsManager* m = MakeManager({{"heavy", "Heavy"}});
  PoolsManager::PoolContainer* pool = m->Find(typeid(HeavyBullet), "heavy");
  HeavyBullet* e = m->RetrieveElement<HeavyBullet>("heavy");
  GameObject* gun = world.engine().CreateGameObject("Gun");
  gun->transform().setPosition({5, 0, 0});
  e->transform().SetParent(&gun->transform(), false);
  // Under the gun at (5, 0, 0) this is world position (6, 1, 0). After the return the local value
  // is still (1, 1, 0), so the move to the holder keeps local values and lets the world position
  // change.
  e->transform().setLocalPosition({1, 1, 0});

  m->ReturnElement(e, "heavy");
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_EQ(e->transform().parent(), &pool->Holder()->transform());
  EXPECT_EQ(e->transform().localPosition(), Vector3(1, 1, 0));
  ASSERT_EQ(pool->InactiveElements().size(), 1u);

  e->gameObject().SetActive(true);  // someone turned it back on behind the pool's back
  // Two repeated returns, one through the element and one through the manager. Neither finds it in
  // the active list, so the pool warns, switches it off and leaves its lists alone.
  e->ReturnElement();
  m->ReturnElement(e, "heavy");
  EXPECT_TRUE(Warned("is not an active element of this pool"));
  EXPECT_FALSE(e->gameObject().activeSelf());
  // Still one entry. A duplicate here would let the pool hand the same element to two callers.
  EXPECT_EQ(pool->InactiveElements().size(), 1u);
  // So two users never share it.
  EXPECT_NE(m->RetrieveElement<HeavyBullet>("heavy"), m->RetrieveElement<HeavyBullet>("heavy"));
}

// The lists can hold elements whose objects were destroyed elsewhere. Reading the active list
// skips them, and returning everything drops them instead of putting them in the free list.
TEST_F(PoolsFixture, ElementsDestroyedWhileListedAreSkippedAndDropped) {
  PoolsManager* m = MakeManager({{"heavy", "Heavy"}});
  PoolsManager::PoolContainer* pool = m->Find(typeid(HeavyBullet), "heavy");
  HeavyBullet* a = m->RetrieveElement<HeavyBullet>("heavy");
  // Pre-creation left one free element, which went to a, so b makes the pool grow.
  HeavyBullet* b = m->RetrieveElement<HeavyBullet>("heavy");
  world.engine().Destroy(&a->gameObject());
  // Lets the requested destruction take effect before the lists are read.
  world.Step();
  EXPECT_EQ(m->GetActiveElements<HeavyBullet>("heavy"), (std::vector<HeavyBullet*>{b}));
  m->ReturnElements<HeavyBullet>("heavy");
  EXPECT_TRUE(pool->ActiveElements().empty());
  ASSERT_EQ(pool->InactiveElements().size(), 1u);
  EXPECT_EQ(pool->InactiveElements()[0].Get(), b);

  // Destroying the pool's elements keeps the pool: the next retrieval makes a new one.
  m->DestroyElements<HeavyBullet>("heavy");
  // The free list is emptied within the call, before the engine has had a step to finish the
  // destruction.
  EXPECT_TRUE(pool->InactiveElements().empty());
  world.Step();
  HeavyBullet* fresh = m->RetrieveElement<HeavyBullet>("heavy");
  ASSERT_NE(fresh, nullptr);
  // The template list survives DestroyElements, and it is what the pool builds the new element
  // from.
  EXPECT_EQ(pool->ElementTemplates().size(), 1u);
  // The old objects are gone and the new one was created under the holder, so one child is left.
  EXPECT_EQ(pool->Holder()->transform().childCount(), 1);
}

// Each call names a class and tag pair without a pool. The errors carry the method's name, so the
// log tells which call failed.
TEST_F(PoolsFixture, CallsOnAMissingPoolLogAnErrorAndDoNothingElse) {
  PoolsManager* m = MakeManager({{"heavy", "Heavy"}});
  HeavyBullet* e = m->RetrieveElement<HeavyBullet>("heavy");
  m->ReturnElement(e, "light");
  EXPECT_TRUE(Failed("PoolsManager.ReturnElement: no pool for"));
  EXPECT_TRUE(Failed("with tag \"light\""));
  // The element is switched off even though no pool took it, so a wrong tag doesn't leave it
  // visible in the scene.
  EXPECT_FALSE(e->gameObject().activeSelf());

  // The tag exists, but for HeavyBullet. Asking with the base class misses it because the lookup
  // uses the exact class.
  m->ReturnElements<Bullet>("heavy");
  m->DestroyElements<Bullet>("heavy");
  EXPECT_TRUE(m->GetActiveElements<Bullet>("heavy").empty());
  EXPECT_TRUE(Failed("PoolsManager.ReturnElements"));
  EXPECT_TRUE(Failed("PoolsManager.DestroyElements"));
  EXPECT_TRUE(Failed("PoolsManager.GetActiveElements"));
}

// Follows the return count through three rounds: pre-creation makes it 1, the timed return 2 and
// the return by hand 3.
TEST_F(PoolsFixture, AProgressiveElementReturnsItselfOnceAfterItsHideTime) {
  PoolsManager* m = MakeManager({{"fx", "Fade"}});
  Fading* f = m->RetrieveElement<Fading>("fx");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->returned, 1);  // the pre-creation cycle
  // Longer than the default hide time, so the element returns without any call from the test.
  world.StepSeconds(0.6);
  EXPECT_FALSE(f->gameObject().activeSelf());
  EXPECT_EQ(f->returned, 2);

  // Returned by hand first: the pending return is cancelled.
  ASSERT_EQ(m->RetrieveElement<Fading>("fx"), f);
  world.StepSeconds(0.1);
  f->ReturnElement();
  EXPECT_EQ(f->returned, 3);
  // One reset for each of the three rounds.
  EXPECT_EQ(f->resets, 3);
  // Waits well past the hide time. A timer left over from the last retrieval would fire here,
  // raising the count to 4 or logging the warning for an inactive element.
  world.StepSeconds(1.0);
  EXPECT_EQ(f->returned, 3);
  EXPECT_FALSE(Warned("is not an active element"));
}

// ---- Effect pools -----------------------------------------------------------------------

namespace {

// The counter is advanced by a routine the test starts, so it stands still once that routine has
// been stopped.
struct Dust : game::AbstractPoolableElement {
  int routineSteps = 0;
};

// Fills the pools map itself, first by exact class and then by tag, since this manager takes no
// list of entries here. One pool is named by a string and the other by a class, which decides the
// name of its holder object. The map owns both containers.
struct EffectsPools : game::AbstractPoolsManager {
  EffectsPools() {
    auto byName = std::make_unique<game::PoolContainer>("DustEffectLand");
    byName->AddElementTemplate("Dust");
    pools[typeid(Dust)]["DustEffectLand"] = std::move(byName);
    auto byClass = std::make_unique<game::PoolContainer>(typeid(Dust));
    byClass->AddElementTemplate("Dust");
    pools[typeid(Dust)]["hit"] = std::move(byClass);
  }
};

struct EffectsFixture : ::testing::Test {
  TestWorld world;
  // Declared after the world, so the pools are released while the engine their objects live in
  // still exists.
  std::unique_ptr<EffectsPools> effects;
  void SetUp() override {
    TemplateRegistry::Of(world.engine()).Register("Dust", [](GameObject& root) { root.AddComponent<Dust>(); });
    effects = std::make_unique<EffectsPools>();
  }
};

}  // namespace

// Differs from the persistent pools in two ways: a returned effect keeps its world position, not
// its local one, and the routines running on it end.
TEST_F(EffectsFixture, EffectsReturnKeepingTheirWorldPositionAndStopTheirRoutines) {
  game::PoolContainer* land = effects->Find(typeid(Dust), "DustEffectLand");
  EXPECT_EQ(land->Holder()->name(), "pool.DustEffectLand");
  EXPECT_EQ(effects->Find(typeid(Dust), "hit")->Holder()->name(), "pool.Dust");
  EXPECT_EQ(effects->RetrieveElement<Dust>("missing"), nullptr);

  Dust* d = effects->RetrieveElement<Dust>("DustEffectLand");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->pool, land);
  GameObject* unit = world.engine().CreateGameObject("Unit");
  unit->transform().setPosition({4, 2, 0});
  // Keeping the local values puts the effect at the unit's position, (4, 2, 0), which it must
  // still have after it moves back under the holder.
  d->transform().SetParent(&unit->transform(), false);
  game::IRoutineRunner& runner = *d;
  // The element is passed as a parameter and not captured. A coroutine copies its parameters into
  // its own frame, but captures stay in the lambda object, which is gone once this statement ends.
  RoutineHandle h = runner.StartRoutine([](Dust* self) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++self->routineSteps;
    }
  }(d));
  world.Step();
  EXPECT_EQ(d->routineSteps, 1);

  d->ReturnElement();
  EXPECT_EQ(d->transform().parent(), &land->Holder()->transform());
  EXPECT_EQ(d->transform().position(), Vector3(4, 2, 0));
  EXPECT_FALSE(d->IsRoutineRunning(h));
  // The routine would count again on this frame if the return had not stopped it.
  world.Step();
  EXPECT_EQ(d->routineSteps, 1);
}

// The same two guards as in the persistent pools: a destroyed element never reaches the free list,
// and a return under an unknown tag logs an error yet still switches the element off.
TEST_F(EffectsFixture, DestroyedEffectsAreSkippedAndMissingPoolsAreErrors) {
  Dust* a = effects->RetrieveElement<Dust>("hit");
  Dust* b = effects->RetrieveElement<Dust>("hit");
  world.engine().Destroy(&a->gameObject());
  world.Step();
  effects->ReturnElements<Dust>("hit");
  game::PoolContainer* hit = effects->Find(typeid(Dust), "hit");
  ASSERT_EQ(hit->InactiveElements().size(), 1u);
  EXPECT_EQ(hit->InactiveElements()[0].Get(), b);

  Dust* c = effects->RetrieveElement<Dust>("hit");
  effects->ReturnElement(c, "nope");
  EXPECT_TRUE(world.log().Contains(LogType::Error, "AbstractPoolsManager.ReturnElement: no pool for"));
  EXPECT_FALSE(c->gameObject().activeSelf());
  EXPECT_TRUE(effects->GetActiveElements<Dust>("nope").empty());
}
