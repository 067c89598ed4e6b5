// SceneObjectsUtility: sibling moves, clearing children, component fields.

#include "game/foundation/utility/SceneObjectsUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/TestWorld.h"

using namespace engine;
using game::SceneObjectsUtility;

namespace {

// Gives each test a parent with four children, a to d, in that order. Names are single letters, so
// the sibling order reads as one short string.
class SceneObjectsUtilityTest : public ::testing::Test {
 protected:
  SceneObjectsUtilityTest() {
    parent = world.engine().CreateGameObject("parent");
    for (const char* name : {"a", "b", "c", "d"}) world.engine().CreateGameObject(name, true, &parent->transform());
  }
  Transform& Child(const std::string& name) { return *parent->transform().Find(name); }
  std::string Order() {
    std::string out;
    for (Transform* t : parent->transform().children()) out += t->gameObject().name();
    return out;
  }

  testing_support::TestWorld world;
  GameObject* parent = nullptr;
};

TEST_F(SceneObjectsUtilityTest, MovesWithinTheSiblingOrder) {
  // "Up" puts the object last among its siblings and "Down" puts it first.
  SceneObjectsUtility::UpOnHierarchy(Child("a"));
  EXPECT_EQ(Order(), "bcda");
  SceneObjectsUtility::DownOnHierarchy(Child("d"));
  EXPECT_EQ(Order(), "dbca");
  // Taking a out of "dbca" leaves "dbc", and putting it in at 1 gives "dabc", directly before c's
  // old neighbour b.
  SceneObjectsUtility::UnderTargetOnHierarchy(Child("a"), Child("c"));  // c at 2 -> a to 1
  EXPECT_EQ(Order(), "dabc");
  // One below the target's index would be -1 here, so the move stops at 0.
  SceneObjectsUtility::UnderTargetOnHierarchy(Child("c"), Child("d"));  // target at 0 -> 0
  EXPECT_EQ(Order(), "cdab");
}

TEST_F(SceneObjectsUtilityTest, ClearDestroysEveryChildAtTheEndOfTheFrame) {
  // Returns the same transform it was given, so calls can be chained.
  Transform& cleared = SceneObjectsUtility::Clear(parent->transform());
  EXPECT_EQ(&cleared, &parent->transform());
  EXPECT_EQ(Order(), "abcd");  // destruction is deferred
  world.Step();
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_NE(world.engine().Find("parent"), nullptr);
}

struct Marker : Component {};

TEST_F(SceneObjectsUtilityTest, InitComponentKeepsASetFieldElseSearches) {
  struct Host : Component {};
  Host* host = parent->AddComponent<Host>();
  Marker* own = world.engine().CreateGameObject("elsewhere")->AddComponent<Marker>();
  Marker* inChild = Child("c").gameObject().AddComponent<Marker>();

  // A field already set is returned as it is, even though its component sits on an unrelated
  // object.
  EXPECT_EQ(SceneObjectsUtility::InitComponent<Marker>(host, own), own);
  // The markers so far are on a child and on another object. This search looks only at the host's
  // own object, so it finds neither.
  EXPECT_EQ(SceneObjectsUtility::InitComponent<Marker>(host, nullptr), nullptr);
  EXPECT_EQ(SceneObjectsUtility::InitComponentInChild<Marker>(host, nullptr), inChild);
  Marker* onHost = parent->AddComponent<Marker>();
  // An empty Ref counts as an unset field just as a null pointer does.
  EXPECT_EQ(SceneObjectsUtility::InitComponent<Marker>(host, Ref<Marker>()), onHost);
  EXPECT_EQ(SceneObjectsUtility::InitComponentInChild<Marker>(host, nullptr), onHost);  // own object first
}

}  // namespace
