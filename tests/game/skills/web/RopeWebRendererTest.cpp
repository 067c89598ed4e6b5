// A web's life: the flight of its target end, the length lock, the releases and the fade,
// the second release, a release during the flight, and handles to a destroyed web.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/skills/web/RopeWebSpawner.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;
using engine::Vector3;

namespace {

// Length of one step in seconds, so Seconds(0.1) plays about five frames.
constexpr double kFrame = 0.02;

struct RopeWebFixture : ::testing::Test {
  testing_support::TestWorld world;
  RopeWebSpawner& spawner = RopeWebSpawner::Ensure();
  engine::Transform* hand = Point("hand", {0, 1.5f, 0});
  engine::Transform* chest = Point("chest", {-4, 1.2f, 0});

  engine::Transform* Point(const char* name, Vector3 at) {
    engine::GameObject* o = world.engine().CreateGameObject(name);
    o->transform().setPosition(at);
    return &o->transform();
  }
  void Seconds(double s) { world.StepSeconds(s, kFrame); }
  // The returned reference turns false once the web is destroyed, which is how the tests see its
  // end. A duration of 0 gives a web that is connected by the time 0.1 s has passed.
  engine::Ref<RopeWebRenderer> Shoot(float duration = 0.1f, WebType type = WebType::Soft) {
    return spawner.Shoot(hand, chest, duration, type);
  }
};

TEST_F(RopeWebFixture, TheTargetEndFliesThenTheLengthStaysAsItWasAtTheShot) {
  auto web = Shoot(0.2f);
  ASSERT_TRUE(web);
  EXPECT_EQ(web->State(), RopeWebState::Connecting);
  EXPECT_TRUE(web->spawn.IsAttached());
  EXPECT_FALSE(web->target.IsAttached());
  EXPECT_TRUE(web->IsLengthUpdated());
  Seconds(0.1);
  // Halfway through the 0.2 s flight from x 0 to x -4 the end should be near -2. The wide bounds
  // only ask that it has left the hand and not yet arrived, whatever the shape of the flight.
  const float halfway = web->RopeBody()->EndPosition(engine::RopeEnd::B).x;
  EXPECT_LT(halfway, -0.5f);
  EXPECT_GT(halfway, -3.5f);
  Seconds(0.2);
  EXPECT_EQ(web->State(), RopeWebState::Connected);
  EXPECT_TRUE(web->target.IsAttached());
  EXPECT_FALSE(web->IsLengthUpdated());
  const float length = web->Length();
  EXPECT_NEAR(length, Vector3::Distance(hand->position(), chest->position()), 0.05f);
  EXPECT_TRUE(Vector3::Approximately(web->RopeBody()->EndPosition(engine::RopeEnd::B), chest->position(), 1e-3f));

  // Unlocked: the ends move and the length stays; locked: it follows the ends.
  chest->setPosition({-2, 1.2f, 0});
  // The ends are now about 2.02 m apart, but the web must keep the 4.01 m it had when it
  // connected.
  Seconds(0.1);
  EXPECT_FLOAT_EQ(web->Length(), length);
  web->SetLength(1);
  EXPECT_FLOAT_EQ(web->Length(), length) << "SetLength does nothing while unlocked";
  web->IsLengthUpdated(true);
  Seconds(0.1);
  // With the length following the ends again, it drops to about 2.02 m and also replaces whatever
  // SetLength was given before.
  EXPECT_NEAR(web->Length(), Vector3::Distance(hand->position(), chest->position()), 1e-4f);
  EXPECT_EQ(spawner.Webs().size(), 1u);
}

TEST_F(RopeWebFixture, ReleasesFadeTheWebAndASecondReleaseActsOnlyOnAWebReleasedWhole) {
  struct Case {
    const char* name;
    bool detachSpawn, detachTarget;
    bool secondDestroysAtOnce;
  };
  const Case cases[] = {{"hand end let go", true, false, false},
                        {"both ends let go", true, true, false},
                        {"both ends kept", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto web = Shoot(0);
    Seconds(0.1);
    ASSERT_EQ(web->State(), RopeWebState::Connected);
    web->Despawn(c.detachSpawn, c.detachTarget);
    EXPECT_EQ(web->State(), RopeWebState::Despawning);
    // Each end is checked by itself: letting go of one must clear its point and its pin on the
    // rope without touching the other.
    EXPECT_EQ(static_cast<bool>(web->spawn._point), !c.detachSpawn);
    EXPECT_EQ(web->RopeBody()->IsPinned(engine::RopeEnd::A), !c.detachSpawn);
    EXPECT_EQ(web->RopeBody()->IsPinned(engine::RopeEnd::B), !c.detachTarget);
    // The ends are still about 4.01 m apart, so this 3 is not measured between them: the release
    // sets it, whichever ends were let go.
    EXPECT_FLOAT_EQ(web->Length(), 3);
    EXPECT_EQ(web->Type(), WebType::Soft);
    Seconds(1);
    // One second in, the fade must be under way but far from done, so the second release below
    // meets a web that still exists.
    EXPECT_LT(web->Opacity(), 0.8f);
    EXPECT_GT(web->Opacity(), 0.5f);
    web->Despawn(true, true);
    Seconds(0.02);
    // After one more frame only the web whose first release kept both ends is gone. For the other
    // two the second release changes nothing and the fade runs on to its end.
    EXPECT_EQ(static_cast<bool>(web), !c.secondDestroysAtOnce);
    Seconds(3);
    EXPECT_FALSE(web) << "faded out and destroyed";
  }
  EXPECT_TRUE(spawner.Webs().empty());
  // The ropes are counted too, since a web could leave the spawner's list and still leave its rope
  // in the physics world.
  EXPECT_TRUE(engine::PhysicsWorld::Of(world.engine()).Ropes().empty());
}

TEST_F(RopeWebFixture, AReleaseDuringTheFlightStopsItAndAWebOnADestroyedEnemyCanStillBeReleased) {
  auto web = Shoot(0.5f);
  Seconds(0.1);
  web->Despawn(true, false);
  // Plays past the moment the 0.5 s flight would have ended, so an attachment that was merely late
  // would show up here. The fade is still far from over, so the web must exist.
  Seconds(0.6);
  ASSERT_TRUE(web);
  EXPECT_FALSE(web->target.IsAttached()) << "the flight ended with the release";
  EXPECT_EQ(web->State(), RopeWebState::Despawning);

  // The enemy the web holds is destroyed: the web stays as it is, and its release still fades it.
  auto held = Shoot(0);
  Seconds(0.1);
  // The chest pointer dangles once its object is destroyed, so nothing after this may use it.
  world.engine().Destroy(&chest->gameObject());
  Seconds(0.1);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->State(), RopeWebState::Connected);
  held->Despawn(true, false);
  Seconds(4);
  EXPECT_FALSE(held);
}

}  // namespace
