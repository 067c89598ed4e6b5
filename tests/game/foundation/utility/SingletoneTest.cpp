// Singletone<T>::Instance: cached, looked up among active objects, never created.

#include "game/foundation/utility/Singletone.h"

#include <gtest/gtest.h>

#include "tests/fixtures/TestWorld.h"

using namespace engine;

namespace {

// A type used only here, so the cached instance belongs to these tests alone.
class Manager : public game::Singletone<Manager> {};

// The argument includes inactive objects, so the count also sees managers that Instance() passes
// over.
int CountManagers() { return static_cast<int>(Engine::Current()->FindObjectsOfType<Manager>(true).size()); }

TEST(SingletoneTest, LooksUpTheFirstActiveManagerAndNeverCreatesOne) {
  testing_support::TestWorld world;
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(CountManagers(), 0);

  GameObject* hidden = world.engine().CreateGameObject("hidden", false);
  hidden->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), nullptr);  // an inactive object is not found

  Manager* first = world.engine().CreateGameObject("first")->AddComponent<Manager>();
  world.engine().CreateGameObject("second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  first->gameObject().SetActive(false);
  EXPECT_EQ(Manager::Instance(), first);  // the cached one stays until destroyed
  // The hidden one, the deactivated first and the second: the lookups added none.
  EXPECT_EQ(CountManagers(), 3);
}

TEST(SingletoneTest, LooksTheTypeUpAgainOnceTheCachedOneIsDestroyed) {
  testing_support::TestWorld world;
  Manager* first = world.engine().CreateGameObject("first")->AddComponent<Manager>();
  Manager* second = world.engine().CreateGameObject("second")->AddComponent<Manager>();
  ASSERT_EQ(Manager::Instance(), first);
  world.engine().Destroy(&first->gameObject());
  // Destruction takes effect during the step, so the cached manager is gone only after it.
  world.Step();
  // The cache does not return the destroyed manager, and the new lookup finds the remaining one.
  EXPECT_EQ(Manager::Instance(), second);
  world.engine().Destroy(&second->gameObject());
  world.Step();
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingletoneTest, ANewEngineNeverSeesTheLastOnesManager) {
  {
    // The inner world ends with its block while the cached manager was still in use. A cache that
    // ignored the change of engine would hand out an object that no longer exists.
    testing_support::TestWorld world;
    world.engine().CreateGameObject("old")->AddComponent<Manager>();
    ASSERT_NE(Manager::Instance(), nullptr);
  }
  testing_support::TestWorld world;
  EXPECT_EQ(Manager::Instance(), nullptr);
  Manager* fresh = world.engine().CreateGameObject("new")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), fresh);
}

}  // namespace
