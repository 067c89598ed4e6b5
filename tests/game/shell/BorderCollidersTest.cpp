/*
 * Checks how the two border walls are found by name in the scene and how the free strip between
 * them is measured along z. Each test places walls, calls Find and then Measure, which fills a
 * Vector2 with the lower and upper edge or returns false.
 */
#include "game/shell/BorderColliders.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::Vector3;

class BorderCollidersTest : public ::testing::Test {
 protected:
  // The depth is the z size of the box before scaling, so half of depth times scaleZ lies on each
  // side of z. With box false the wall exists but has nothing to measure.
  engine::GameObject* Wall(const char* name, float z, float depth = 1, float scaleZ = 1, bool box = true) {
    engine::GameObject* wall = world.engine().CreateGameObject(name);
    wall->transform().setPosition(Vector3(0, 0, z));
    wall->transform().setLocalScale(Vector3(1, 1, scaleZ));
    if (box) wall->AddComponent<engine::BoxCollider>(Vector3(0, 0, 0), Vector3(10, 5, depth));
    return wall;
  }
  testing_support::TestWorld world;
};

TEST_F(BorderCollidersTest, TheStripLiesBetweenTheInnerFacesWhateverTheNamesAndOrder) {
  struct Case {
    const char* first;
    const char* second;
    float firstZ;
    float secondZ;
  };
  // Near wall at z -1 with depth 2 x scale 1.5 (inner face -1 + 1.5), far at z 3 (inner face 3 - 1).
  for (Case c : {Case{"Collider1", "Collider2", 3, -1}, Case{"Collider1", "Collider2", -1, 3},
                 Case{"ColliderR", "ColliderL", 3, -1}}) {
    SCOPED_TRACE(std::string(c.first) + " at " + std::to_string(c.firstZ));
    // Each case gets its own world, so walls from the previous case cannot be found.
    testing_support::TestWorld fresh;
    auto wall = [&](const char* name, float z) {
      engine::GameObject* w = fresh.engine().CreateGameObject(name);
      w->transform().setPosition(Vector3(0, 0, z));
      const bool nearWall = z < 0;
      w->transform().setLocalScale(Vector3(1, 1, nearWall ? 1.5f : 1.0f));
      w->AddComponent<engine::BoxCollider>(Vector3(0, 0, 0), Vector3(10, 5, 2));
    };
    wall(c.first, c.firstZ);
    wall(c.second, c.secondZ);
    engine::Vector2 strip;
    ASSERT_TRUE(game::BorderColliders::Find().Measure(strip));
    EXPECT_FLOAT_EQ(strip.x, 0.5f);
    EXPECT_FLOAT_EQ(strip.y, 2.0f);
  }
}

TEST_F(BorderCollidersTest, TheNumberedWallsComeFirstAndAMissingWallOrBoxMeasuresNothing) {
  Wall("ColliderR", 10);
  // Created after ColliderR, yet it must become c1: the numbered name wins over creation order.
  Wall("Collider1", 2);
  Wall("Collider2", -2, 1, 1, false);
  game::BorderColliders walls = game::BorderColliders::Find();
  EXPECT_EQ(game::BorderColliders::Describe(walls.c1), "Collider1 (GameObject)");
  EXPECT_EQ(game::BorderColliders::Describe(walls.c2), "Collider2 (GameObject)");
  // The 7 is a marker that shows a failed Measure leaves its output untouched.
  engine::Vector2 strip(7, 7);
  EXPECT_FALSE(walls.Measure(strip));
  EXPECT_FLOAT_EQ(strip.x, 7);

  game::BorderColliders none;
  EXPECT_FALSE(none.Measure(strip));
  EXPECT_EQ(game::BorderColliders::Describe(none.c1), "") << "none is empty, not a word";
}

}  // namespace
