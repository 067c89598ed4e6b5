// Dependency injection: installer order, ids, several types per binding, lifetimes,
// sub-containers, start-up and shutdown order, failures, injection of scene objects.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IConstructable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

using Trace = std::vector<std::string>;

// Checks the container by binding small stores and services, resolving them and comparing
// pointers, trace lines and logged errors. The services write their making, start and end into a
// trace owned by the fixture, which turns the order of lifetimes into a list that can be compared.
// Failed lookups are expected to give nullptr and an error in the world's log, not an exception.
// The last tests use real game objects, where injection has to come before Awake and a bound
// component may be destroyed while its binding remains.
struct IStore {
  virtual ~IStore() = default;
  virtual std::string Prefix() const = 0;
};
struct IReadable {
  virtual ~IReadable() = default;
  virtual int Read() const = 0;
};
// Two polymorphic bases, so the pointer under the second differs from the object's address.
struct Store : IStore, IReadable {
  explicit Store(std::string prefix = "default") : prefix(std::move(prefix)) {}
  std::string Prefix() const override { return prefix; }
  int Read() const override { return 42; }
  std::string prefix;
};

// Resources and OtherKind::First are both 0, so bindings under these two ids stay apart only if an
// id carries its enum type as well as its number.
enum class StoreKind { Resources = 0, Stats = 1 };
enum class OtherKind { First = 0 };

// A service that records its start and end.
struct Service : IInitializable, IDisposable {
  // The body reads this->name because the parameter of the same name has already been moved from.
  // The trace is not owned and must outlive the service, whose Dispose still writes to it.
  Service(Trace* trace, std::string name) : trace(trace), name(std::move(name)) { trace->push_back("make " + this->name); }
  void Initialize() override { trace->push_back("init " + name); }
  void Dispose() override { trace->push_back("dispose " + name); }
  Trace* trace;
  std::string name;
};
struct ServiceA : Service {
  explicit ServiceA(Trace* t) : Service(t, "A") {}
};
struct ServiceB : Service {
  explicit ServiceB(Trace* t) : Service(t, "B") {}
};
struct ServiceC : Service {
  explicit ServiceC(Trace* t) : Service(t, "C") {}
};

struct DiFixture : ::testing::Test {
  // Declared before the world and so destroyed after it, as components in the world keep a pointer
  // to it. Containers local to a test body go before both, so their disposal can still write here.
  Trace trace;
  TestWorld world;
  bool Logged(LogType type, const std::string& text) { return world.log().Contains(type, text); }
};

}  // namespace

TEST_F(DiFixture, InstallersRunInOrderAndAThrowingOneDoesNotStopTheRest) {
  struct Recording : Installer {
    Recording(Trace* t, std::string prefix, bool fail = false) : trace(t), prefix(std::move(prefix)), fail(fail) {}
    void InstallBindings(DiContainer& c) override {
      trace->push_back("install " + prefix);
      // Thrown after the trace line but before the binding: the attempt is visible, yet no store
      // is bound under this prefix.
      if (fail) throw std::runtime_error("content missing");
      auto store = std::make_shared<Store>(prefix);  // made while binding: order is visible
      c.Bind<IStore>().FromInstance(store).WithId(prefix);
    }
    Trace* trace;
    std::string prefix;
    bool fail;
  };
  Recording global(&trace, "_GLOBAL_V1"), broken(&trace, "BROKEN", true), stats(&trace, "_STATS_V1");
  DiContainer c;
  c.Install({&global, &broken, &stats});
  EXPECT_EQ(trace, (Trace{"install _GLOBAL_V1", "install BROKEN", "install _STATS_V1"}));
  EXPECT_TRUE(Logged(LogType::Error, "content missing"));
  ASSERT_NE(c.Resolve<IStore>("_STATS_V1"), nullptr);
  EXPECT_EQ(c.Resolve<IStore>("_STATS_V1")->Prefix(), "_STATS_V1");
}

TEST_F(DiFixture, IdsSelectBindingsAndAMissingOneIsLoggedWithTypeAndId) {
  DiContainer c;
  c.Bind<IStore>().FromInstance(std::make_shared<Store>("plain"));
  c.Bind<IStore>().FromInstance(std::make_shared<Store>("res")).WithId(StoreKind::Resources);
  c.Bind<IStore>().FromInstance(std::make_shared<Store>("stats")).WithId(StoreKind::Stats);
  c.Bind<IStore>().FromInstance(std::make_shared<Store>("other")).WithId(OtherKind::First);
  c.BindInstance(std::string("v2_")).WithId("RemoteConfigName");
  c.BindInstance(true).WithId("IsTestAds");

  struct Case {
    BindingId id;
    const char* prefix;
  };
  for (const Case& k : {Case{{}, "plain"}, Case{StoreKind::Resources, "res"}, Case{StoreKind::Stats, "stats"},
                        Case{OtherKind::First, "other"}}) {
    IStore* s = c.Resolve<IStore>(k.id);
    ASSERT_NE(s, nullptr) << k.id.Text();
    EXPECT_EQ(s->Prefix(), k.prefix) << k.id.Text();
  }
  EXPECT_EQ(*c.Resolve<std::string>("RemoteConfigName"), "v2_");
  EXPECT_TRUE(*c.Resolve<bool>("IsTestAds"));

  // Has to come before the failing Resolve calls, since those write errors and the log is expected
  // to be empty here.
  EXPECT_EQ(c.TryResolve<IStore>("nope"), nullptr);
  EXPECT_TRUE(world.log().messages.empty()) << "TryResolve is silent";
  EXPECT_EQ(c.Resolve<std::string>(), nullptr) << "a binding with an id is not found without it";
  EXPECT_EQ(c.Resolve<IStore>("Skills"), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "IStore (id \"Skills\")"));
  EXPECT_TRUE(Logged(LogType::Error, "std::"));  // the unnamed string lookup names its type too
}

TEST_F(DiFixture, OneBindingUnderSeveralTypesIsOneObject) {
  DiContainer c;
  // The last type is the one that gets made; the types before it are only further ways to ask for
  // the same object.
  c.Bind<IStore, IReadable, Store>();
  Store* self = c.Resolve<Store>();
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(c.Resolve<IStore>(), static_cast<IStore*>(self));
  // Fails if the container hands out the object's address without adjusting it to the type asked
  // for; the Read call below would then go through the wrong base.
  EXPECT_EQ(c.Resolve<IReadable>(), static_cast<IReadable*>(self));
  EXPECT_EQ(c.Resolve<IReadable>()->Read(), 42);
  EXPECT_EQ(c.ResolveShared<IReadable>().get(), static_cast<IReadable*>(self));

  // An interface alone needs an implementation; bound without one it resolves as nothing.
  c.Bind<IReadable>().WithId("bare");
  EXPECT_EQ(c.Resolve<IReadable>("bare"), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "without an implementation"));
}

TEST_F(DiFixture, SingleTransientAndOnDemandObjects) {
  struct Dep {};
  struct State {
    explicit State(Dep* d) : dep(d) {}
    Dep* dep;
  };
  DiContainer c;
  c.Bind<Dep>();
  c.Bind<Store>().WithId("single");
  c.Bind<Store>().WithId("transient").AsTransient();
  int made = 0;
  // Create runs this recipe on each call and gives the object to the caller, with no binding of
  // State needed. The dependency comes from the container passed in, so both objects share the
  // single Dep.
  c.RegisterFactory<State>([&made](DiContainer& k) {
    ++made;
    return std::make_unique<State>(k.Resolve<Dep>());
  });

  // A binding is single unless marked otherwise: the second call returns what the first one made.
  EXPECT_EQ(c.Resolve<Store>("single"), c.Resolve<Store>("single"));
  Store* t1 = c.Resolve<Store>("transient");
  Store* t2 = c.Resolve<Store>("transient");
  ASSERT_TRUE(t1 && t2);
  EXPECT_NE(t1, t2);
  EXPECT_EQ(t1->prefix, "default");  // still alive: the container keeps raw-resolved transients

  auto s1 = c.Create<State>();
  auto s2 = c.Create<State>();
  ASSERT_TRUE(s1 && s2);
  EXPECT_NE(s1.get(), s2.get());
  EXPECT_EQ(s1->dep, c.Resolve<Dep>());
  EXPECT_EQ(made, 2);

  // A binding's default recipe is the registered factory too.
  c.Bind<State>();
  ASSERT_NE(c.Resolve<State>(), nullptr);
  EXPECT_EQ(made, 3);
}

TEST_F(DiFixture, SubContainerFallsBackToItsParentAndShadowsIt) {
  struct Needs {
    explicit Needs(DiContainer& c) : store(c.Resolve<IStore>()) {}
    IStore* store;
  };
  DiContainer parent;
  parent.Bind<IStore>().FromInstance(std::make_shared<Store>("parent"));
  parent.Bind<IReadable, Store>();
  parent.Bind<Needs>();
  auto child = parent.CreateSubContainer();
  // The child has no IReadable binding, so the lookup goes up and returns the parent's own single
  // object, not a second one made for the child.
  EXPECT_EQ(child->Resolve<IReadable>(), parent.Resolve<IReadable>());

  child->Bind<IStore>().FromInstance(std::make_shared<Store>("child"));
  EXPECT_EQ(child->Resolve<IStore>()->Prefix(), "child");
  EXPECT_EQ(parent.Resolve<IStore>()->Prefix(), "parent");
  // A parent's service takes the parent's bindings, whoever asks first.
  EXPECT_EQ(child->Resolve<Needs>()->store->Prefix(), "parent");
  EXPECT_EQ(child->Resolve<DiContainer>(), child.get());

  // Collected from the nearest container outwards. Shadowing hides the parent's store from
  // Resolve, but not from this call.
  auto all = child->ResolveAll<IStore>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Prefix(), "child");
  EXPECT_EQ(all[1]->Prefix(), "parent");
}

TEST_F(DiFixture, SubContainerOutlivingItsParentLogsInsteadOfCrashing) {
  auto parent = std::make_unique<DiContainer>();
  parent->Bind<Store>();
  auto child = parent->CreateSubContainer();
  // The child does not keep its parent alive. With the parent gone, a lookup that would have gone
  // up ends in nullptr and an error.
  parent.reset();
  EXPECT_EQ(child->Resolve<Store>(), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "parent of this sub-container was destroyed"));
}

TEST_F(DiFixture, InitializeInBindingOrderDisposeInReverseEachOnce) {
  {
    // The inner scope ends the container before the trace is compared, because its destructor is
    // what disposes the services here.
    DiContainer c;
    c.Bind<ServiceA>().FromFactory([this](DiContainer&) { return std::make_shared<ServiceA>(&trace); });
    c.Bind<ServiceB>().FromFactory([this](DiContainer&) { return std::make_shared<ServiceB>(&trace); });
    // C is bound under two types but is one service; it is made non-lazily, before any start.
    c.Bind<IInitializable, ServiceC>()
        .FromFactory([this](DiContainer&) { return std::make_shared<ServiceC>(&trace); })
        .NonLazy();
    c.Resolve<ServiceB>();  // made early: still started in binding order
    trace.push_back("--");
    // First makes what is still missing, the NonLazy service ahead of the others, and only then
    // starts anything. B exists already, so C and A are made, and Initialize then runs in binding
    // order: A, B, C.
    c.InitializeAll();
    c.InitializeAll();  // nothing new to start
    trace.push_back("--");
  }
  EXPECT_EQ(trace, (Trace{"make B", "--", "make C", "make A", "init A", "init B", "init C", "--", "dispose C",
                          "dispose B", "dispose A"}));
}

TEST_F(DiFixture, OnlyMadeObjectsAreDisposedAndAThrowingServiceIsLogged) {
  struct Throwing : IInitializable {
    void Initialize() override { throw std::runtime_error("boom"); }
  };
  DiContainer c;
  c.Bind<Throwing>();
  c.Bind<ServiceA>().FromFactory([this](DiContainer&) { return std::make_shared<ServiceA>(&trace); });
  c.Bind<ServiceB>().FromFactory([this](DiContainer&) { return std::make_shared<ServiceB>(&trace); });
  c.Resolve<ServiceB>();
  // Only B was made, so A is neither made nor disposed, and the second call finds nothing left to
  // do.
  c.DisposeAll();
  c.DisposeAll();
  EXPECT_EQ(trace, (Trace{"make B", "dispose B"}));
  c.InitializeAll();
  EXPECT_TRUE(Logged(LogType::Error, "boom"));
}

namespace {
// Ping needs Pong, which needs Ping.
struct Ping;
struct Pong {
  explicit Pong(DiContainer& c);
  Ping* ping;
};
struct Ping {
  explicit Ping(DiContainer& c) : pong(c.Resolve<Pong>()) {}
  Pong* pong;
};
// Runs while Ping is still under construction, so the lookup cannot return it: the container logs
// the cycle and gives nullptr, and Pong is completed with a null ping.
Pong::Pong(DiContainer& c) : ping(c.Resolve<Ping>()) {}
}  // namespace

TEST_F(DiFixture, FailuresResolveAsNullptrWithAnError) {
  struct Fragile {
    // The exception does not leave Resolve: its text goes to the log and the caller gets nullptr.
    explicit Fragile(DiContainer&) { throw std::runtime_error("bad settings"); }
  };
  DiContainer c;
  c.Bind<Ping>();
  c.Bind<Pong>().FromFactory([](DiContainer& k) { return std::make_shared<Pong>(k); });
  c.Bind<Fragile>();
  // Two ways to end up without an object: a factory that returns an empty pointer, and an instance
  // that was already null when bound. Each has its own message.
  c.Bind<IStore>().FromFactory([](DiContainer&) { return std::shared_ptr<Store>(); });
  c.Bind<IStore>().FromInstance(static_cast<Store*>(nullptr)).WithId("null");

  Ping* ping = c.Resolve<Ping>();
  ASSERT_NE(ping, nullptr);  // the inner lookup of Ping failed, not the outer one
  ASSERT_NE(ping->pong, nullptr);
  EXPECT_EQ(ping->pong->ping, nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "circular dependency"));

  EXPECT_EQ(c.Resolve<Fragile>(), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "bad settings"));
  EXPECT_EQ(c.Resolve<IStore>(), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "made no"));
  EXPECT_EQ(c.Resolve<IStore>("null"), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "FromInstance was given no object"));
}

namespace {
struct Recorded : Component, IConstructable {
  Trace* trace = nullptr;
  std::string id;
  Recorded(Trace* t, std::string i) : trace(t), id(std::move(i)) {}
  // Needs an IStore binding in the container, as the result is used without a check. The prefix in
  // the trace shows which store was injected.
  void Construct(DiContainer& c) override {
    trace->push_back(id + ".Construct " + c.Resolve<IStore>()->Prefix());
  }
  void Awake() override { trace->push_back(id + ".Awake"); }
};
}  // namespace

TEST_F(DiFixture, InjectionOfAnInactiveObjectRunsBeforeAwake) {
  DiContainer c;
  c.Bind<IStore>().FromInstance(std::make_shared<Store>("ads"));
  Engine& e = world.engine();
  // Inactive from the start, so adding components does not run Awake. The child is active itself
  // but waits with its root, which leaves time to inject the whole tree before SetActive.
  GameObject* root = e.CreateGameObject("ADS", false);
  root->AddComponent<Recorded>(&trace, "root");
  GameObject* child = e.CreateGameObject("child", true, &root->transform());
  child->AddComponent<Recorded>(&trace, "child");
  c.InjectGameObject(*root);
  root->SetActive(true);
  EXPECT_EQ(trace, (Trace{"root.Construct ads", "child.Construct ads", "root.Awake", "child.Awake"}));
  EXPECT_FALSE(world.log().Contains(LogType::Warning, "Awake"));

  // Built active, Awake has already run: still constructed, with a warning that says how to fix it.
  trace.clear();
  GameObject* late = e.CreateGameObject("late");
  late->AddComponent<Recorded>(&trace, "late");
  c.InjectGameObject(*late);
  EXPECT_EQ(trace, (Trace{"late.Awake", "late.Construct ads"}));
  EXPECT_TRUE(Logged(LogType::Warning, "create the object inactive"));
}

TEST_F(DiFixture, ABoundSceneObjectDestroyedSinceResolvesAsNullptr) {
  Engine& e = world.engine();
  GameObject* obj = e.CreateGameObject("popups");
  auto* comp = obj->AddComponent<Recorded>(&trace, "popups");
  DiContainer c;
  // The component belongs to the scene and the container only gets a raw pointer, so it has to
  // notice the object's end; the binding does not prevent it.
  c.Bind<Recorded>().FromInstance(comp);
  EXPECT_EQ(c.Resolve<Recorded>(), comp);
  e.Destroy(obj);
  // Destruction is deferred to the frame, so one has to run before the lookup can fail.
  world.Step();
  EXPECT_EQ(c.Resolve<Recorded>(), nullptr);
  EXPECT_TRUE(Logged(LogType::Error, "was destroyed"));
}
