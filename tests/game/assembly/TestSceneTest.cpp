// The units test scene loads from its registered builder with the shipped unit and animator
// content, and its units stand on the floor between the walls.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/units/EnemyManager.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/units/UnitTestWorld.h"

using namespace game;

namespace {

// Checks the built test scene as a whole, then one unit's death on a bare stage. The first test
// loads the scene by its registered name, steps it until hero and dummy rest on the floor, reads
// their state once, and drives the hero into a wall. The second empties a dummy's health in two
// parts and follows its death event, layer and revival.
TEST(TestSceneTest, LoadsWithTheHeroAndTheDummy) {
  units_test::UnitTestWorld w;
  TestScene::Register(w.engine());
  ASSERT_TRUE(w.engine().Scenes().LoadSceneNow(TestScene::SceneName));
  PlayerController* hero = TestScene::Hero(w.engine());
  DummyEnemy* dummy = TestScene::Dummy(w.engine());
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(dummy, nullptr);
  // Fifty steps of 0.02 s let both units start and settle, since the checks below read their
  // height, ground contact and state just once.
  w.world.StepSeconds(1.0, 0.02);

  for (AbstractUnit* u : {static_cast<AbstractUnit*>(hero), static_cast<AbstractUnit*>(dummy)}) {
    SCOPED_TRACE(u->gameObject().name());
    EXPECT_NEAR(u->transform().position().y, 0, 0.01f) << "resting on the floor";
    EXPECT_TRUE(u->Movement()->IsOnGround());
    EXPECT_EQ(u->State()->State(), UNITSTATE::IDLE);
    EXPECT_TRUE(u->StatsManager()->IsAlive());
    EXPECT_NE(u->UnitAnimator(), nullptr);
  }
  EXPECT_EQ(hero->Movement()->currentDirection, DIRECTION::Right);
  EXPECT_EQ(dummy->Movement()->currentDirection, DIRECTION::Left);
  EXPECT_EQ(hero->StatsManager()->MaxHP(), 100);
  EXPECT_EQ(dummy->StatsManager()->MaxHP(), 60);
  EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
  EXPECT_FALSE(w.log().Contains(engine::LogType::Warning, ""));

  // The hero runs away from the dummy into the left-hand wall (larger x) and stops before it.
  for (int i = 0; i < 200; ++i) {
    hero->Movement()->Move({1, 0}, true, -1);
    w.Steps(1);
  }
  // The two bounds leave a band 0.4 wide: the hero must halt between 0.3 and 0.7 short of WallX,
  // so walking on into the wall fails, and so does stopping early.
  EXPECT_LT(hero->transform().position().x, TestScene::WallX - 0.3f);
  EXPECT_GT(hero->transform().position().x, TestScene::WallX - 0.7f) << "the look-ahead sphere stops it";
  EXPECT_EQ(hero->Movement()->currentDirection, DIRECTION::Left);
}

TEST(TestSceneTest, DummyDiesOnceWhenItsHealthRunsOut) {
  units_test::UnitTestWorld w;
  w.Stage();
  DummyEnemy* dummy = w.Enemy({-2, 0, 0});
  int deaths = 0;
  // The event is static and the handler captures locals by reference, so the token must be removed
  // before this test returns.
  const auto token = EnemyManager::EnemyDeath.Add([&](AbstractUnit* u) { deaths += u == dummy; });
  dummy->Health()->SubstractHealth(30);
  // Half the damage has been dealt and health is left, so this request must change nothing.
  dummy->RequestDeath();
  EXPECT_EQ(deaths, 0);
  dummy->Health()->SubstractHealth(30);
  dummy->RequestDeath();
  // Asking again for a unit that is already dead must not raise the event a second time.
  dummy->RequestDeath();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(dummy->State()->State(), UNITSTATE::DEATH);
  EXPECT_EQ(dummy->gameObject().layer(), UnitUtils::IgnoreRaycastLayer());
  dummy->Revive();
  EXPECT_TRUE(dummy->StatsManager()->IsAlive());
  EXPECT_EQ(dummy->gameObject().layer(), UnitUtils::EnemyLayer());
  EnemyManager::EnemyDeath.Remove(token);
}

}  // namespace
