// DontDestroyComponent: its object survives a scene load.

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/utility/DontDestroyComponent.h"

#include <gtest/gtest.h>

#include "tests/fixtures/TestWorld.h"

TEST(DontDestroyComponentTest, ItsObjectSurvivesASceneLoad) {
  testing_support::TestWorld world;
  engine::Engine& e = world.engine();
  // The load callback creates nothing, so an object found afterwards must have survived from
  // before.
  e.Scenes().Register("Next", 1, [](const engine::Scene&) {});
  engine::GameObject* root = e.CreateGameObject("root");
  e.CreateGameObject("kept", true, &root->transform())->AddComponent<game::DontDestroyComponent>();
  // The control case: its disappearance proves that the load really clears ordinary objects.
  e.CreateGameObject("plain");
  ASSERT_TRUE(e.Scenes().LoadSceneNow("Next"));
  EXPECT_NE(e.Find("kept"), nullptr);
  EXPECT_NE(e.Find("root"), nullptr);  // the engine keeps the whole root
  EXPECT_EQ(e.Find("plain"), nullptr);
}
