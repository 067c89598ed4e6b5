// Targeting on the side-on stage and distance control.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/json/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/ContentFiles.h"
#include "game/units/AbstractMovement.h"
#include "game/units/UnitUtility.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/game/units/UnitTestWorld.h"

using namespace game;

namespace {

// Checks how the hero picks and faces targets, and how a victim is pulled to a set distance, on a
// stage stepped frame by frame. The fixture puts the hero at x = 0 facing Left, which here means
// increasing x, and enemies are placed by x alone. Hero and enemy each have a radius of 0.3, which
// the expected gaps and goals build on. The last test does without the fixture and checks a layer
// number looked up by name.
class UnitUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero({0, 0, 0}, DIRECTION::Left);
    w.Steps(1);  // the hero's start turns it Right; these cases want it facing increasing x
    // Direction and rotation are set together so that the facing and the body agree from the first
    // check.
    hero->Movement()->SetDirection(DIRECTION::Left);
    hero->transform().setRotation(engine::Quaternion::LookRotation(engine::Vector3(0, 0, 1)));
  }
  // Right means decreasing x, so by default an enemy placed ahead of the hero looks back at it.
  DummyEnemy* At(float x, DIRECTION facing = DIRECTION::Right) { return w.Enemy({x, 0, 0}, facing); }

  units_test::UnitTestWorld w;
  PlayerController* hero = nullptr;
};

TEST_F(UnitUtilityTest, FacingAndRange) {
  struct Case {
    float x;
    bool facing;
    bool forward;   // in (0.5, 2) ahead
    bool backward;  // in (0.5, 2) behind
  };
  // Range is measured between centres and both ends count: 0.5 and 2 are in, 2.1 is out. At x = 0
  // the enemy is neither ahead nor behind, and at -0.4 it is behind but too near.
  const Case cases[] = {{0, false, false, false},   {0.5f, true, true, false}, {1.2f, true, true, false},
                        {2, true, true, false},     {2.1f, true, false, false}, {-0.5f, false, false, true},
                        {-2, false, false, true},   {-0.4f, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "enemy at x = " << c.x);
    DummyEnemy* e = At(c.x);
    EXPECT_EQ(UnitUtility::IsFacingToTarget(hero, e->transform()), c.facing);
    EXPECT_EQ(UnitUtility::IsEnemyInCorrectRange(hero, e, {0.5f, 2}, true), c.forward);
    EXPECT_EQ(UnitUtility::IsEnemyInCorrectRange(hero, e, {0.5f, 2}, false), c.backward);
    w.engine().Destroy(&e->gameObject());
    w.Steps(1);
  }
  EXPECT_EQ(UnitUtility::DirToTarget(hero->transform(), At(-3)->transform()), DIRECTION::Right);
}

TEST_F(UnitUtilityTest, ClosestEnemyAndDistances) {
  DummyEnemy* near = At(1);
  DummyEnemy* tie = At(-1);
  DummyEnemy* far = At(4);
  // The radii add up to 0.6, so 1 - 0.6 = 0.4; at 0.2 the same sum gives -0.4, left negative
  // rather than cut to 0.
  EXPECT_NEAR(UnitUtility::DistanceToUnit(hero, near), 0.4f, 1e-4) << "centre distance minus both radii";
  EXPECT_LT(UnitUtility::DistanceToUnit(hero, At(0.2f)), 0) << "overlapping bodies";
  // An equal distance replaces the earlier find, so the order of the list decides between near and
  // tie. Lying behind the hero does not count against tie.
  EXPECT_EQ(UnitUtility::ClosestEnemy(hero, {near, far, tie}), tie) << "the later of equal distances";
  EXPECT_EQ(UnitUtility::ClosestEnemy(hero, {}), nullptr);
  EXPECT_EQ(UnitUtility::ClosestEnemy(far, {hero, near}), nullptr) << "only the hero asks";
}

TEST_F(UnitUtilityTest, TurningBeforeAnAttack) {
  struct Case {
    const char* name;
    std::vector<float> around;
    std::vector<int> lastTargets;  // indices into around
    DIRECTION expected;
  };
  // An enemy ahead in range comes before one behind, and plain distance decides only when neither
  // side has one in range: of 5 and -3 the nearer is -3, so the hero turns Right.
  const Case cases[] = {
      {"nobody around keeps the facing", {}, {}, DIRECTION::Left},
      {"an enemy ahead in range keeps the facing", {1, -1}, {}, DIRECTION::Left},
      {"only behind in range turns around", {-1}, {}, DIRECTION::Right},
      {"out of range: the nearest in x", {5, -3}, {}, DIRECTION::Right},
      {"a last target still ahead wins", {1.5f, -0.8f}, {0}, DIRECTION::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->Movement()->SetDirection(DIRECTION::Left);
    std::vector<AbstractUnit*> around, last;
    for (float x : c.around) around.push_back(At(x));
    for (int i : c.lastTargets) last.push_back(around[static_cast<std::size_t>(i)]);
    UnitUtility::TurnToNearEnemy(hero, {0.5f, 2}, around, last);
    EXPECT_EQ(hero->Movement()->currentDirection, c.expected);
    for (AbstractUnit* u : around) w.engine().Destroy(&u->gameObject());
    w.Steps(1);
  }
}

TEST_F(UnitUtilityTest, DistanceControlPullsTheUnitInFrontOfItsAttacker) {
  DummyEnemy* victim = At(3);
  w.Steps(1);
  // The routine lasts 0.5 s, which is 25 frames of 0.02 s, so the 30 frames below see it end.
  engine::RoutineHandle h = victim->StartRoutine(UnitUtils::ControlDistance(victim, hero, 0.5f, {20, -20}));
  float last = 3;
  for (int i = 0; i < 30; ++i) {
    w.Steps(1);
    const float x = victim->transform().position().x;
    EXPECT_LE(x, last + 1e-5f);
    last = x;
  }
  EXPECT_FALSE(victim->IsRoutineRunning(h)) << "over after its duration";
  // The goal in front of a hero facing Left: hero x + both radii + 0.5 = 1.1; the spring
  // (smoothing 0.6 x duration) covers most of the way in the duration.
  EXPECT_GT(last, 1.1f);
  EXPECT_LT(last, 1.6f);

  EXPECT_FALSE(hero->StartRoutine(UnitUtils::ControlDistance(hero, victim, 0.5f, {20, -20})).IsValid())
      << "the hero is never moved";
  victim->transform().setPosition({0.9f, 0, 0});
  // The goal of 1.1 lies past the border at 1.0, so the victim's centre is held to 1.0 - 0.3 =
  // 0.7, which moves it back from 0.9.
  victim->StartRoutine(UnitUtils::ControlDistance(victim, hero, 0.5f, {1.0f, -20}));
  w.world.StepSeconds(1.0, 0.02);
  EXPECT_NEAR(victim->transform().position().x, 0.7f, 1e-3) << "kept inside the border by its radius";
}

TEST_F(UnitUtilityTest, DistanceControlStopsWhenTheAttackerTurns) {
  DummyEnemy* victim = At(4);
  w.Steps(1);
  // Two seconds are 100 frames, so an end within the 7 frames stepped here comes from the hero's
  // turn, which puts the victim behind it.
  engine::RoutineHandle h = victim->StartRoutine(UnitUtils::ControlDistance(victim, hero, 2.0f, {20, -20}));
  w.Steps(5);
  ASSERT_TRUE(victim->IsRoutineRunning(h));
  hero->Movement()->SetDirection(DIRECTION::Right);
  w.Steps(2);
  EXPECT_FALSE(victim->IsRoutineRunning(h));
  const float x = victim->transform().position().x;
  w.Steps(5);
  EXPECT_FLOAT_EQ(victim->transform().position().x, x);
}

}  // namespace

// A layer name the current table lacks answers -1 without being searched again, and is
// found as soon as the table names it. (Run alone, as ctest runs it, the first answers are
// misses; after another test found the layer they are its number.)
TEST(UnitLayers, ANameTheTableLacksIsFoundOnceTheTableNamesIt) {
  testing_support::TestWorld world;
  engine::PhysicsLayers& layers = engine::PhysicsWorld::Of(world.engine()).layers();
  ASSERT_TRUE(layers.LoadFromJson(engine::Json::parse(R"({"layers": [{"index": 11, "name": "Enemy"}]})"), "few.json"));
  const int missing = UnitUtils::OutOfStageLayer();
  EXPECT_TRUE(missing == -1 || missing == 16) << missing;
  EXPECT_EQ(UnitUtils::OutOfStageLayer(), missing);
  ASSERT_TRUE(engine::PhysicsWorld::Of(world.engine())
                  .LoadLayers(engine::ContentPath(world.engine(), game::ContentFiles::PhysicsLayers)));
  // A miss kept for good would still read -1 here; a number found by an earlier test stays right
  // because the full table gives the same 16.
  EXPECT_EQ(UnitUtils::OutOfStageLayer(), 16);
}
