// Locomotion edge cases, one table: each case runs on a fresh stage (floor, walls) with the
// hero standing at rest, one physics step per frame.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "tests/game/units/UnitTestWorld.h"

using namespace game;

namespace {

// Short access to one unit for the cases below. It owns nothing: the world reference and the unit
// pointer are valid only while that case's world lives.
struct Hero {
  units_test::UnitTestWorld& w;
  PlayerController* unit;
  AbstractMovement& move() { return *unit->Movement(); }
  engine::Rigidbody& rb() { return *unit->Rb(); }
  UNITSTATE state() { return unit->State()->State(); }
  // Puts the unit into a state directly, without the input or hit that would normally lead there.
  void Set(UNITSTATE s) { unit->State()->State(s); }
  float x() { return unit->transform().position().x; }
  float y() { return unit->transform().position().y; }
  float speedParameter() { return unit->UnitAnimator()->Anim()->GetFloat("MovementSpeed"); }
};

TEST(AbstractMovementTest, EdgeCases) {
  struct Case {
    const char* name;
    engine::Vector3 start;
    std::function<void(Hero&)> run;
  };
  const Case cases[] = {
      {"a move in a reaction state is ignored and clears the input", {0, 0, 0},
       [](Hero& h) {
         // Starts with a nonzero input, so the zero expected after Move proves that the call
         // cleared it.
         h.move().inputDirection = {1, 0};
         for (UNITSTATE s : {UNITSTATE::HIT, UNITSTATE::KNOCKDOWN, UNITSTATE::STUNN}) {
           SCOPED_TRACE(UnitStateName(s));
           h.Set(s);
           h.move().Move({-1, 0}, true, -1);
           EXPECT_EQ(h.move().inputDirection, engine::Vector2(0, 0));
           EXPECT_EQ(h.speedParameter(), 0);
           const float x = h.x();
           h.w.Steps(5);
           EXPECT_FLOAT_EQ(h.x(), x);
           EXPECT_EQ(h.state(), s);
         }
       }},
      {"a jump asked for in IDLE waits for a move", {0, 0, 0},
       [](Hero& h) {
         ASSERT_EQ(h.state(), UNITSTATE::IDLE);
         // The request is only noted. Move takes the unit from IDLE to WALK, and the next physics
         // step turns the pending request into JUMPING and clears it.
         h.move().RequestJump();
         h.w.Steps(5);
         EXPECT_TRUE(h.move().JumpRequested());
         EXPECT_NEAR(h.y(), 0, 1e-3);
         h.move().Move({-1, 0}, false, -1);
         EXPECT_EQ(h.state(), UNITSTATE::WALK);
         h.w.Steps(1);
         EXPECT_EQ(h.state(), UNITSTATE::JUMPING);
         EXPECT_FALSE(h.move().JumpRequested());
         h.w.Steps(3);
         EXPECT_GT(h.y(), 0.3f);
       }},
      {"a jump asked for in DEFEND stays pending", {0, 0, 0},
       [](Hero& h) {
         h.Set(UNITSTATE::DEFEND);
         h.move().RequestJump();
         h.w.Steps(5);
         EXPECT_TRUE(h.move().JumpRequested());
         EXPECT_EQ(h.state(), UNITSTATE::DEFEND);
         EXPECT_NEAR(h.y(), 0, 1e-3);
       }},
      {"a unit in IDLE without input stands still", {0, 0, 0},
       [](Hero& h) {
         // A speed set from outside has to be removed within the step before it moves the body, so
         // both the velocity and the position are checked.
         h.rb().velocity = {5, 0, 0};
         const float x = h.x();
         h.w.Steps(1);
         EXPECT_EQ(h.rb().velocity.x, 0);
         EXPECT_FLOAT_EQ(h.x(), x);
       }},
      {"a custom speed equal to runSpeed runs", {0, 0, 0},
       [](Hero& h) {
         h.move().Move({-1, 0}, false, h.move().move.runSpeed);
         // Move itself only gets the unit to WALK. The change to RUN comes in the physics step,
         // where the speed is compared with runSpeed: 6 runs, 4 walks.
         EXPECT_EQ(h.state(), UNITSTATE::WALK);
         h.w.Steps(1);
         EXPECT_EQ(h.state(), UNITSTATE::RUN);
         EXPECT_FLOAT_EQ(h.rb().velocity.x, -6);
         h.move().Move({-1, 0}, false, 4);
         h.w.Steps(1);
         EXPECT_EQ(h.state(), UNITSTATE::WALK) << "below runSpeed walks";
       }},
      {"a wall on the look-ahead sphere stops ground movement", {-TestScene::WallX + 0.4f, 0, 0},
       [](Hero& h) {
         const float x = h.x();
         // Move accepts the input, and the step that follows finds the wall and clears it.
         // Starting 0.4 from the wall puts it within reach of the look-ahead from the first step.
         h.move().Move({-1, 0}, false, -1);
         h.w.Steps(1);
         EXPECT_EQ(h.move().inputDirection, engine::Vector2(0, 0)) << "StopMove ran";
         EXPECT_EQ(h.rb().velocity, engine::Vector3::zero());
         EXPECT_NEAR(h.x(), x, 1e-4);
         // The unit is still beside the wall, so moving off shows that only the direction toward
         // it is blocked.
         h.move().Move({1, 0}, false, -1);  // away from the wall
         h.w.Steps(2);
         EXPECT_GT(h.x(), x);
       }},
      {"after landing the unit stays in LAND for landRecoveryTime", {0, 0, 0},
       [](Hero& h) {
         h.move().Move({-1, 0}, false, -1);
         h.move().RequestJump();
         // Caps the wait at about 200 steps, so a hero who never lands fails the assertion below
         // instead of hanging the test.
         int guard = 0;
         while (h.state() != UNITSTATE::LAND && guard++ < 200) h.w.Steps(1);
         ASSERT_EQ(h.state(), UNITSTATE::LAND);
         EXPECT_TRUE(h.w.log().Contains("Is landed"));
         const float x = h.x();
         ASSERT_NE(h.move().inputDirection, engine::Vector2(0, 0)) << "the input is still held";
         // Four steps of 0.02 s stay below the recovery time of 0.1 s, and the two after them
         // bring the total to 0.12 s.
         h.w.Steps(4);  // 0.08 s
         EXPECT_EQ(h.state(), UNITSTATE::LAND);
         EXPECT_FLOAT_EQ(h.x(), x) << "no ground movement in LAND";
         h.w.Steps(2);  // past 0.1 s
         EXPECT_EQ(h.state(), UNITSTATE::IDLE);
       }},
      {"a push of -6 eases out over 1/8 s of physics time", {0, 0, 0},
       [](Hero& h) {
         const float x0 = h.x();
         h.move().AddForce(-6);
         EXPECT_FLOAT_EQ(h.rb().velocity.x, -6);
         std::vector<float> speeds;
         // Each step moves t on by 0.02 s x 8 = 0.16. The seventh step still uses t = 0.96, and
         // the advance after it passes 1 and ends the push.
         for (int step = 1; step <= 7; ++step) {  // t = 0, 0.16, ... 0.96
           EXPECT_TRUE(h.move().IsPushing()) << "step " << step;
           h.w.Steps(1);
           speeds.push_back(-h.rb().velocity.x);
         }
         EXPECT_FLOAT_EQ(speeds.front(), 6);
         // Each speed must be strictly below the one before, which rules out a push that holds its
         // speed and then drops.
         for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[i - 1]) << "step " << i + 1;
         EXPECT_GT(speeds.back(), 0);
         EXPECT_LT(speeds.back(), 0.05f);
         EXPECT_FALSE(h.move().IsPushing()) << "t reached 1 after 0.14 s";
         EXPECT_NEAR(x0 - h.x(), 0.335f, 0.01f);  // the sum of the seven speeds x 0.02 s
       }},
  };
  // A new world for each case keeps states, pending jumps and pushes from leaking into the next.
  // The world is declared before the Hero that refers to it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    units_test::UnitTestWorld w;
    w.Stage();
    Hero h{w, w.Hero(c.start)};
    w.Steps(3);  // settle on the floor
    c.run(h);
  }
}

}  // namespace
