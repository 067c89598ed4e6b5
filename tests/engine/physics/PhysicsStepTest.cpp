// The physics step: gravity, landing, freezes, forces, push-out, capsule pushing, the layer
// matrix and determinism.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestWorld;

namespace {

// The expected numbers below are worked out for this value, so changing it means recomputing them:
// 50 frames are 1 s here, and 100 frames are 2 s.
constexpr double kStep = 0.02;  // one frame = one fixed step

// Steps drives the fixture's own world only. Tests that loop over cases build a local TestWorld w
// for each one, so that no body, velocity or layer setting carries over, and must step w itself.
struct PhysicsStepFixture : ::testing::Test {
  TestWorld world;
  Engine& E() { return world.engine(); }
  void Steps(int n) { world.StepFrames(n, kStep); }
};

}  // namespace

TEST_F(PhysicsStepFixture, GravityIsTheWorldsAndAppliesOnlyToBodiesThatUseIt) {
  EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
  Rigidbody* falling = CapsuleBody(E(), "falling", {0, 10, 0});
  Rigidbody* floating = CapsuleBody(E(), "floating", {5, 10, 0}, false);
  Rigidbody* kinematic = CapsuleBody(E(), "kinematic", {10, 10, 0});
  kinematic->isKinematic = true;
  kinematic->velocity = {1, 0, 0};  // moved only by code
  Steps(50);
  // Gravity adds -9.81 * 0.02 = -0.1962 per step, so 50 steps give -9.81. There is no floor here,
  // and the bodies stand 5 apart, so no contact disturbs the sum.
  EXPECT_NEAR(falling->velocity.y, -9.81f * 0.02f * 50, 1e-3f);
  EXPECT_EQ(floating->velocity, Vector3::zero());
  EXPECT_EQ(floating->position(), Vector3(5, 10, 0));
  EXPECT_EQ(kinematic->position(), Vector3(10, 10, 0));
  EXPECT_EQ(kinematic->velocity, Vector3(1, 0, 0));

  Physics::setGravity({0, -20, 0});
  float before = falling->velocity.y;
  Steps(1);
  // Compares the change over one step, -0.4, because the speed gained under the old gravity stays
  // in the velocity.
  EXPECT_NEAR(falling->velocity.y - before, -20.0f * 0.02f, 1e-4f);
}

// Landing: start speeds up to the fastest falls of the game, floors turned about y.
TEST_F(PhysicsStepFixture, AFallingCapsuleLandsOnTheFloorAndStops) {
  struct Case {
    float startVy;
    float floorYaw;
  };
  // The capsule's bottom starts 2 above the floor. At -40 it covers at least 0.8 per step, so it
  // can be well into the floor when contact is first seen and must still end on top. The floor is
  // 4 deep, so even turned by 90 degrees it reaches x = 0.3.
  for (Case c : {Case{0, 0}, Case{-20, 0}, Case{-40, 0}, Case{0, 30}, Case{-30, 90}}) {
    SCOPED_TRACE(testing::Message() << "vy " << c.startVy << " yaw " << c.floorYaw);
    TestWorld w;
    GameObject* floor = Floor(w.engine());
    floor->transform().setRotation(Quaternion::Euler(0, c.floorYaw, 0));
    Rigidbody* rb = CapsuleBody(w.engine(), "unit", {0.3f, 3, 0});
    rb->velocity = {0, c.startVy, 0};
    w.StepFrames(100, kStep);
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-4f);  // bottom of the capsule on y = 0
    EXPECT_EQ(rb->velocity.y, 0.0f);
    EXPECT_NEAR(rb->position().x, 0.3f, 1e-5f);
  }
}

TEST_F(PhysicsStepFixture, FrozenAxesNeitherMoveNorKeepVelocity) {
  struct Case {
    RigidbodyConstraints freeze;
    bool x, y, z;  // frozen axes
  };
  using RC = RigidbodyConstraints;
  for (Case c : {Case{RC::FreezePositionX, true, false, false}, Case{RC::FreezePositionY, false, true, false},
                 Case{RC::FreezePositionX | RC::FreezePositionZ, true, false, true},
                 Case{RC::FreezeAll, true, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.freeze));
    TestWorld w;
    Rigidbody* rb = CapsuleBody(w.engine(), "unit", {1, 2, 3});
    rb->constraints = c.freeze;
    rb->velocity = {3, 4, 5};
    rb->angularVelocity = {1, 1, 1};
    w.StepFrames(10, kStep);
    Vector3 p = rb->position();
    // Each comparison works both ways: a frozen axis must keep its start value exactly, and a free
    // one must have left it. Gravity is on, so y counts as free unless it is frozen.
    EXPECT_EQ(p.x == 1.0f, c.x);
    EXPECT_EQ(p.y == 2.0f, c.y);
    EXPECT_EQ(p.z == 3.0f, c.z);
    EXPECT_EQ(rb->velocity.x == 0.0f, c.x);
    EXPECT_EQ(rb->velocity.z == 0.0f, c.z);
    // FreezeAll is the one case in the table where rotation is checked as well; the others freeze
    // positions only.
    if (c.freeze == RC::FreezeAll) {
      EXPECT_EQ(rb->angularVelocity, Vector3::zero());
      EXPECT_EQ(rb->rotation(), Quaternion::identity());
    }
  }
}

TEST_F(PhysicsStepFixture, ForceModesChangeVelocityByTheirRule) {
  struct Case {
    ForceMode mode;
    float expected;  // vx after AddForce(10, 0, 0) on mass 2, fixed step 0.02
  };
  // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2, as mass drops out. Impulse
  // gives 10 / 2 = 5, and VelocityChange adds the full 10.
  for (Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f}, Case{ForceMode::Impulse, 5.0f},
                 Case{ForceMode::VelocityChange, 10.0f}}) {
    TestWorld w;
    Rigidbody* rb = CapsuleBody(w.engine(), "b", {0, 0, 0}, false);
    rb->mass = 2;
    rb->AddForce({10, 0, 0}, c.mode);
    // No step runs in between: AddForce changes the velocity at once.
    EXPECT_FLOAT_EQ(rb->velocity.x, c.expected);
    // A kinematic body ignores forces, so the second push must leave the velocity as the first one
    // made it.
    rb->isKinematic = true;
    rb->AddForce({10, 0, 0}, c.mode);
    EXPECT_FLOAT_EQ(rb->velocity.x, c.expected);
  }
}

TEST_F(PhysicsStepFixture, TransformWritesAndMovePositionTeleportTheBody) {
  Floor(E());
  Rigidbody* rb = CapsuleBody(E(), "unit", {0, 1, 0});
  Steps(5);
  rb->transform().setPosition({4, 6, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 4.0f, 1e-6f);
  // One step of gravity may lower the body a little, hence a bound just under 6 and not equality.
  EXPECT_GT(rb->position().y, 5.9f);
  rb->MovePosition({-3, 1, 0});
  // Read without a step, so MovePosition has to take effect immediately.
  EXPECT_EQ(rb->position(), Vector3(-3, 1, 0));
}

// A body walking into a wall stops at it, unless the wall lets it through.
TEST_F(PhysicsStepFixture, WallsStopBodiesUnlessTriggerOrMatrixLetsThemThrough) {
  enum class Wall { Static, Kinematic, Trigger, IgnoredLayer };
  struct Case {
    Wall wall;
    bool stopped;
  };
  for (Case c : {Case{Wall::Static, true}, Case{Wall::Kinematic, true}, Case{Wall::Trigger, false},
                 Case{Wall::IgnoredLayer, false}}) {
    SCOPED_TRACE(static_cast<int>(c.wall));
    TestWorld w;
    Engine& e = w.engine();
    const int stage = LayerMask::NameToLayer("stage");
    const int outOfStage = LayerMask::NameToLayer("OutOfStage");
    const int enemy = LayerMask::NameToLayer("Enemy");
    // NameToLayer answers -1 for an unknown name, which would make the wall's layer meaningless.
    ASSERT_GE(stage, 0);
    Floor(e);
    GameObject* wall = StaticBox(e, "wall", {3, 2, 0}, {1, 4, 4}, c.wall == Wall::Trigger);
    wall->setLayer(stage);
    // The body is made kinematic before the first step, so gravity never gets to pull the wall
    // down.
    if (c.wall == Wall::Kinematic) wall->AddComponent<Rigidbody>()->isKinematic = true;
    Rigidbody* rb = CapsuleBody(e, "enemy", {0, 1, 0});
    rb->gameObject().setLayer(c.wall == Wall::IgnoredLayer ? outOfStage : enemy);
    for (int i = 0; i < 100; ++i) {
      rb->velocity.x = 4;  // walking, as locomotion sets it every step
      w.Step(kStep);
    }
    if (c.stopped) {
      EXPECT_NEAR(rb->position().x, 2.0f, 1e-4f);  // wall face at 2.5, radius 0.5
    } else {
      // Unhindered, 100 steps at 4 * 0.02 cover 8, well past the wall's far face at 3.5.
      EXPECT_GT(rb->position().x, 7.0f);
    }
  }
}

TEST_F(PhysicsStepFixture, CapsulesOfMovingBodiesShareThePushWhereTheMatrixSays) {
  for (bool collide : {true, false}) {
    SCOPED_TRACE(collide);
    TestWorld w;
    const int enemy = LayerMask::NameToLayer("Enemy");
    Rigidbody* a = CapsuleBody(w.engine(), "a", {0, 1, 0}, false);
    Rigidbody* b = CapsuleBody(w.engine(), "b", {0.6f, 1, 0}, false);
    a->gameObject().setLayer(enemy);
    b->gameObject().setLayer(enemy);
    // The last argument means ignore, hence the negation. Passing false also switches the pair on
    // explicitly, so the test does not depend on what the loaded matrix says about enemies.
    Physics::IgnoreLayerCollision(enemy, enemy, !collide);
    w.Step(kStep);
    if (collide) {
      // The radii add up to 1 and the centres are 0.6 apart, so the overlap is 0.4. Each body
      // gives way by half: 0 - 0.2 and 0.6 + 0.2. The push is purely sideways, so y stays exactly
      // 1.
      EXPECT_NEAR(a->position().x, -0.2f, 1e-5f);
      EXPECT_NEAR(b->position().x, 0.8f, 1e-5f);
      EXPECT_EQ(a->position().y, 1.0f);
    } else {
      EXPECT_EQ(a->position().x, 0.0f);
      EXPECT_EQ(b->position().x, 0.6f);
    }
  }
}

TEST_F(PhysicsStepFixture, LooseBodiesComeToRestWithGroundFriction) {
  Floor(E());
  GameObject* o = E().CreateGameObject("weapon");
  o->transform().setPosition({0, 0.5f, 0});
  o->AddComponent<BoxCollider>(Vector3::zero(), Vector3(1, 0.2f, 0.2f));
  auto* rb = o->AddComponent<Rigidbody>();
  rb->groundFriction = 5;
  rb->velocity = {6, 0, 0};
  rb->angularVelocity = {0, 3, 0};
  world.StepSeconds(3, kStep);
  EXPECT_LT(std::fabs(rb->velocity.x), 1e-3f);
  // The box is 0.2 high, so it rests with its centre 0.1 above the floor after dropping from 0.5.
  EXPECT_NEAR(rb->position().y, 0.1f, 1e-4f);
  EXPECT_NE(rb->rotation(), Quaternion::identity());  // spun, visual only
}

namespace {
// Builds a crowded scene in a world of its own, runs it for 120 steps (2.4 s) and returns position
// and velocity alternately for each body, in creation order. The world dies with the call, so a
// second run starts from nothing.
std::vector<Vector3> RunCrowd() {
  TestWorld w;
  Engine& e = w.engine();
  Floor(e, -20, 20);
  StaticBox(e, "left", {-20.5f, 3, 0}, {1, 6, 4});
  StaticBox(e, "right", {20.5f, 3, 0}, {1, 6, 4});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 30; ++i) {
    // Neighbours are 0.7 apart but 1 wide and overlap from the start, while odd ones head right
    // and even ones left. The modulo terms vary height and depth without random numbers, which
    // would spoil the comparison of two runs.
    Rigidbody* rb = CapsuleBody(e, "u", {-10.0f + 0.7f * i, 1.0f + 0.37f * (i % 5), 0.1f * (i % 3)});
    rb->velocity = {(i % 2 ? 3.0f : -3.0f), 0, 0};
    bodies.push_back(rb);
  }
  w.StepFrames(120, kStep);
  std::vector<Vector3> out;
  for (Rigidbody* rb : bodies) {
    out.push_back(rb->position());
    out.push_back(rb->velocity);
  }
  return out;
}
}  // namespace

TEST(PhysicsDeterminism, SameInputsGiveTheSameEndStateBitForBit) {
  std::vector<Vector3> first = RunCrowd();
  std::vector<Vector3> second = RunCrowd();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
  // The crowd stayed on the floor and between the walls.
  for (std::size_t i = 0; i < first.size(); i += 2) {
    // Even entries are positions. A standing capsule has its centre at y = 1, and the walls' inner
    // faces at 20 less the radius 0.5 allow 19.5; both bounds leave a small margin for contact
    // error.
    EXPECT_GT(first[i].y, 0.99f);
    EXPECT_LT(std::fabs(first[i].x), 19.6f);
  }
}
