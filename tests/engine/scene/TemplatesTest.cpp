// Object templates: copies keep the template's local pose, awake inside the call unless
// made inactive, are injected before Awake through the container, and bad names or
// builders fail with an error instead of a half-built object.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiInstantiate.h"
#include "engine/di/IConstructable.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

using Trace = std::vector<std::string>;

// Records construction, awakening and destruction in the shared trace, which it does not own.
// Construct ignores the container, since the tests look only at when it is called. OnEnable and
// the frame hooks are not recorded, so the expected traces stay short.
struct Part : Component, IConstructable {
  Trace* trace;
  std::string id;
  Part(Trace* t, std::string i) : trace(t), id(std::move(i)) {}
  void Construct(DiContainer&) override { trace->push_back(id + ".Construct"); }
  void Awake() override { trace->push_back(id + ".Awake"); }
  void OnDestroy() override { trace->push_back(id + ".OnDestroy"); }
};

struct TemplatesFixture : ::testing::Test {
  Trace trace;  // outlives the world
  TestWorld world;
  // Initialised from the world's engine, so it has to be declared after world.
  TemplateRegistry& registry = TemplateRegistry::Of(world.engine());

  void SetUp() override {
    // A crate at local (1, 2, 0) with a lid child; "Ghost" is the same, registered inactive.
    auto build = [this](GameObject& root) {
      root.transform().setLocalPosition({1, 2, 0});
      root.AddComponent<Part>(&trace, "crate");
      // The lid is made active, yet it must not awake while the root is still being built. The
      // empty traces of the inactive copies below depend on that.
      GameObject* lid = root.engine().CreateGameObject("Lid", true, &root.transform());
      lid->AddComponent<Part>(&trace, "lid");
    };
    ASSERT_TRUE(registry.Register("Crate", build));
    // The same builder under a second name; the false makes copies come out inactive unless
    // something activates them.
    ASSERT_TRUE(registry.Register("Ghost", build, false));
  }
};

}  // namespace

TEST_F(TemplatesFixture, CopiesKeepTheLocalPoseAwakeInsideTheCallAndAreRenamed) {
  // Asking again for the same engine gives the same registry, not a new one.
  EXPECT_EQ(&TemplateRegistry::Of(world.engine()), &registry);
  GameObject* shelf = world.engine().CreateGameObject("Shelf");
  shelf->transform().setPosition({10, 0, 0});

  GameObject* local = registry.Instantiate("Crate", &shelf->transform());
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->name(), "Crate(Clone)");
  EXPECT_TRUE(local->activeInHierarchy());
  EXPECT_EQ(local->transform().parent(), &shelf->transform());
  // The template's pose is taken as local: the shelf at x 10 plus the local (1, 2, 0) gives (11,
  // 2, 0).
  EXPECT_EQ(local->transform().position(), Vector3(11, 2, 0));
  // No Step has run, so both Awakes came from inside Instantiate, root before child.
  EXPECT_EQ(trace, (Trace{"crate.Awake", "lid.Awake"}));
  ASSERT_EQ(local->transform().childCount(), 1);
  EXPECT_EQ(local->transform().GetChild(0)->gameObject().name(), "Lid");

  // With true the template's pose is read as a world pose, so the shelf's offset of 10 is not
  // added.
  GameObject* world1 = registry.Instantiate("Crate", &shelf->transform(), true);
  EXPECT_EQ(world1->transform().position(), Vector3(1, 2, 0));

  // A position passed in is a world position. Under the shelf at x 10, world (0, 5, 0) becomes
  // local (-10, 5, 0).
  GameObject* placed = registry.Instantiate("Crate", Vector3(0, 5, 0), Quaternion::identity(), &shelf->transform());
  EXPECT_EQ(placed->transform().position(), Vector3(0, 5, 0));
  EXPECT_EQ(placed->transform().localPosition(), Vector3(-10, 5, 0));

  InstantiateOptions named;
  named.name = "Crate";
  // A name given in the options is used as it is, without "(Clone)".
  EXPECT_EQ(registry.Instantiate("Crate", named)->name(), "Crate");
}

TEST_F(TemplatesFixture, InactiveCopiesAwakeOnlyWhenActivated) {
  GameObject* ghost = registry.Instantiate("Ghost");
  InstantiateOptions inactive;
  inactive.active = false;
  // "Crate" is registered active, so here the option alone holds the copy back. The result must
  // match that of the inactive template.
  GameObject* asked = registry.Instantiate("Crate", inactive);
  ASSERT_NE(ghost, nullptr);
  ASSERT_NE(asked, nullptr);
  EXPECT_FALSE(ghost->activeSelf());
  EXPECT_FALSE(asked->activeSelf());
  EXPECT_TRUE(trace.empty());

  ghost->SetActive(true);
  // Activation awakes the whole copy inside SetActive. The other copy stays silent.
  EXPECT_EQ(trace, (Trace{"crate.Awake", "lid.Awake"}));
  trace.clear();
  world.engine().Destroy(asked);  // never activated: no Awake, no OnDestroy
  world.Step();
  EXPECT_TRUE(trace.empty());
}

TEST_F(TemplatesFixture, ThroughTheContainerEveryComponentIsConstructedBeforeAwake) {
  DiContainer container;
  GameObject* copy = DiInstantiate(container, registry, "Crate", Vector3(3, 0, 0), Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), Vector3(3, 0, 0));
  // The whole tree is constructed before the first Awake, so the crate's Awake already finds the
  // lid constructed.
  EXPECT_EQ(trace, (Trace{"crate.Construct", "lid.Construct", "crate.Awake", "lid.Awake"}));

  trace.clear();
  InstantiateOptions inactive;
  inactive.active = false;
  GameObject* later = DiInstantiate(container, registry, "Crate", inactive);
  // An inactive copy is constructed right away. Activating it later adds the Awakes but no second
  // Construct.
  EXPECT_EQ(trace, (Trace{"crate.Construct", "lid.Construct"}));
  later->SetActive(true);
  EXPECT_EQ(trace, (Trace{"crate.Construct", "lid.Construct", "crate.Awake", "lid.Awake"}));
  EXPECT_FALSE(world.log().Contains(LogType::Warning, "Construct"));
}

TEST_F(TemplatesFixture, BadNamesAndBuildersFailWithAnError) {
  EXPECT_EQ(registry.Instantiate("Barrel"), nullptr);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "no template named \"Barrel\""));

  // A name that is taken is refused and not overwritten. An empty builder is refused as well, so
  // Names() still lists the two from SetUp.
  EXPECT_FALSE(registry.Register("Crate", [](GameObject&) {}));
  EXPECT_TRUE(world.log().Contains(LogType::Error, "\"Crate\" is already registered"));
  EXPECT_FALSE(registry.Register("Empty", nullptr));
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Crate", "Ghost"}));

  // Throws after a component has been added, so there is a partly built object to get rid of. The
  // exception stays inside Instantiate, which returns null and logs the message.
  registry.Register("Broken", [this](GameObject& root) {
    root.AddComponent<Part>(&trace, "broken");
    throw std::runtime_error("no mesh");
  });
  EXPECT_EQ(registry.Instantiate("Broken"), nullptr);
  EXPECT_TRUE(world.log().Contains(LogType::Error, "building template \"Broken\" failed: no mesh"));
  // Gives a pending destruction time to finish, so the checks below would also see an OnDestroy if
  // one were sent.
  world.Step();
  EXPECT_TRUE(trace.empty());  // the half-built copy never awoke and is gone
  EXPECT_EQ(world.engine().Find("Broken"), nullptr);
}
