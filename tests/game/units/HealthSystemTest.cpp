// Health: whole points, clamping, invulnerability, and the one health event every unit
// raises (once per frame in which the points changed).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/units/HealthSystem.h"
#include "tests/game/units/UnitTestWorld.h"

using namespace game;

namespace {

// Checks health at two levels. The first tests call a bare HealthSystem and read its points back
// directly, while the event tests hit staged units, step frames and compare what a listener
// recorded here. That listener hangs on a static event shared by all units, so it has to be
// removed again before the vector it fills goes away. The unit pointer serves only to tell whose
// event it was.
struct Received {
  float fraction;
  AbstractUnit* unit;
};

// Every case gets a new world and a new component, so the table's order does not matter. The
// actions run on 99 of 99: damage of 1.5 counts as 1 and leaves 98, and 10 damage followed by a
// heal of 50 would give 139 but stops at 99.
TEST(HealthSystemTest, PointsAreWholeAndClamped) {
  struct Case {
    const char* name;
    std::function<void(HealthSystem&)> act;
    float current;
    const char* error;
  };
  const Case cases[] = {
      {"Init(99.9) gives 99 of 99", [](HealthSystem&) {}, 99, nullptr},
      {"0.9 damage takes nothing", [](HealthSystem& h) { h.SubstractHealth(0.9f); }, 99, nullptr},
      {"1.5 damage takes one point", [](HealthSystem& h) { h.SubstractHealth(1.5f); }, 98, nullptr},
      {"overkill leaves 0", [](HealthSystem& h) { h.SubstractHealth(500); }, 0, nullptr},
      {"overheal leaves the maximum",
       [](HealthSystem& h) {
         h.SubstractHealth(10);
         h.AddHealth(50);
       },
       99, nullptr},
      {"negative heal is refused",
       [](HealthSystem& h) {
         h.SubstractHealth(10);
         h.AddHealth(-1);
       },
       89, "Trying to receive negative amount"},
      {"invulnerable ignores damage",
       [](HealthSystem& h) {
         h.invulnerable = true;
         h.SubstractHealth(30);
       },
       99, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    units_test::UnitTestWorld w;
    auto* health = w.engine().CreateGameObject("unit")->AddComponent<HealthSystem>();
    health->Init(99.9f);
    c.act(*health);
    EXPECT_EQ(health->CurrentHp(), c.current);
    // No action may move the maximum, whatever it does to the current points.
    EXPECT_EQ(health->MaxHp(), 99);
    if (c.error)
      EXPECT_TRUE(w.log().Contains(engine::LogType::Error, c.error));
    else
      EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
  }
}

TEST(HealthSystemTest, MaximumBelowOneReadsAsEmpty) {
  units_test::UnitTestWorld w;
  auto* health = w.engine().CreateGameObject("unit")->AddComponent<HealthSystem>();
  // Half a point is cut to a maximum of 0. Dividing 0 by 0 would give NaN, which compares unequal
  // to 0 and would fail the check below.
  health->Init(0.5f);
  EXPECT_EQ(health->Noramalized(), 0) << "no division by a zero maximum";
}

class HealthEventTest : public ::testing::Test {
 protected:
  // New units raise a first event on their first frame. Stepping that frame here and then clearing
  // the list leaves each test with just the events its own hits cause.
  void SetUp() override {
    _token = HealthSystem::onHealthChanged.Add([this](float f, AbstractUnit* u) { received.push_back({f, u}); });
    w.Stage();
    hero = w.Hero();
    enemy = w.Enemy({-3, 0, 0});
    w.Steps(1);
    received.clear();
  }
  // The event is static and the lambda holds this fixture, so a listener left behind would write
  // into a destroyed object in a later test.
  void TearDown() override { HealthSystem::onHealthChanged.Remove(_token); }

  std::vector<Received> received;
  units_test::UnitTestWorld w;
  PlayerController* hero = nullptr;
  DummyEnemy* enemy = nullptr;

 private:
  engine::EventToken _token = 0;
};

TEST_F(HealthEventTest, OneEventPerFrameWithTheFractionAfterAllHits) {
  // The hits of 10 and 15 leave 75 of 100, so the single event carries 0.75 and not an
  // intermediate 0.9.
  hero->Health()->SubstractHealth(10);
  hero->Health()->SubstractHealth(15);
  EXPECT_TRUE(received.empty()) << "the change is seen at the frame's check";
  w.Steps(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_FLOAT_EQ(received[0].fraction, 0.75f);
  EXPECT_EQ(received[0].unit, hero);
  w.Steps(3);
  EXPECT_EQ(received.size(), 1u) << "no change, no event";
}

TEST_F(HealthEventTest, OneListenerHearsEveryUnit) {
  hero->Health()->SubstractHealth(50);
  // The enemy's maximum is 60, so 30 damage gives the same fraction as 50 on the hero's 100. The
  // unit pointer is what tells the two events apart.
  enemy->Health()->SubstractHealth(30);
  w.Steps(1);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].unit, hero);
  EXPECT_FLOAT_EQ(received[0].fraction, 0.5f);
  EXPECT_EQ(received[1].unit, enemy);
  EXPECT_FLOAT_EQ(received[1].fraction, 0.5f);
}

TEST(HealthFirstEventTest, ANewUnitsFirstEventComesOnItsFirstFrameToLateListeners) {
  struct Case {
    const char* name;
    float damageBeforeTheFirstFrame;
    float fraction;
  };
  const Case cases[] = {{"untouched", 0, 1.0f}, {"hit before its first frame", 25, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    units_test::UnitTestWorld w;
    w.Stage();
    PlayerController* hero = w.Hero();  // created and initialised
    std::vector<Received> received;
    const engine::EventToken token =
        HealthSystem::onHealthChanged.Add([&](float f, AbstractUnit* u) { received.push_back({f, u}); });
    // A hit in this window must merge into the first event: one event with 0.75, not a 1.0
    // followed by a 0.75.
    if (c.damageBeforeTheFirstFrame > 0) hero->Health()->SubstractHealth(c.damageBeforeTheFirstFrame);
    w.Steps(1);
    w.Steps(2);
    // Removed before the ASSERT, which returns from the test on failure and would leave the
    // listener pointing at a dead local vector.
    HealthSystem::onHealthChanged.Remove(token);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].unit, hero);
    EXPECT_FLOAT_EQ(received[0].fraction, c.fraction);
  }
}

}  // namespace
