// The rope: it holds its rest length within tolerance while one end swings around the other
// and when an end is yanked, it follows pinned ends inside the physics step, hangs free when
// an end is let go, and its length and settings act the way its header says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr float kStep = 0.02f;
constexpr float kTolerance = 0.03f;  // share of the expected length

struct RopeFixture : ::testing::Test {
  TestWorld world;
  PhysicsWorld& physics = PhysicsWorld::Of(world.engine());
  Transform* anchor = Point("anchor", {0, 8, 0});
  Transform* hand = Point("hand", {3, 8, 0});
  Rope* rope = nullptr;

  Transform* Point(const char* name, Vector3 at) {
    GameObject* o = world.engine().CreateGameObject(name);
    o->transform().setPosition(at);
    return &o->transform();
  }
  Rope* MakeRope(float length, RopeSettings settings = {}) {
    Rope* r = world.engine().CreateGameObject("rope")->AddComponent<Rope>();
    r->settings = settings;
    r->Attach(RopeEnd::A, anchor);
    r->Attach(RopeEnd::B, hand);
    r->SetLength(length);
    return r;
  }
  // The chain's length against what it must be: the rest length, or the ends' distance when
  // the ends are pulled farther apart than that.
  float Error(const Rope& r) const {
    const float expected = std::max(r.Length(), Vector3::Distance(r.EndPosition(RopeEnd::A), r.EndPosition(RopeEnd::B)));
    return std::abs(r.ChainLength() - expected) / expected;
  }
};

TEST_F(RopeFixture, HoldsItsLengthUnderASwingAndAYank) {
  struct Case {
    const char* name;
    RopeSettings settings;
  };
  RopeSettings coarse;
  RopeSettings fine;
  fine.resolution = 1;
  RopeSettings bent;
  bent.resolution = 0.5f;
  bent.maxBending = 0.6f;
  bent.bendCompliance = 0.001f;
  for (const Case& c : {Case{"coarse", coarse}, Case{"fine", fine}, Case{"bending", bent}}) {
    SCOPED_TRACE(c.name);
    hand->setPosition({3, 8, 0});
    Rope* r = MakeRope(3, c.settings);
    float worst = 0;
    // Swing: the hand runs half a circle of the rope's radius under the anchor in 1.5 s.
    for (int i = 0; i <= 75; ++i) {
      const float a = Mathf::PI * i / 75.0f;
      hand->setPosition({3 * std::cos(a), 8 - 3 * std::sin(a), 0});
      physics.Step(kStep);
      worst = std::max(worst, Error(*r));
    }
    EXPECT_LT(worst, kTolerance) << "swing";
    // Yank: the hand is jerked 1.5 m toward the anchor in 0.1 s (the rope goes slack and
    // keeps its length), held there, then jerked back out as fast.
    worst = 0;
    for (int i = 1; i <= 30; ++i) {
      hand->setPosition({-3 + 1.5f * std::min(i, 5) / 5.0f, 8, 0});
      physics.Step(kStep);
      worst = std::max(worst, Error(*r));
    }
    for (int i = 1; i <= 30; ++i) {
      hand->setPosition({-1.5f - 1.5f * std::min(i, 5) / 5.0f, 8, 0});
      physics.Step(kStep);
      worst = std::max(worst, Error(*r));
    }
    EXPECT_LT(worst, kTolerance) << "yank";
    for (const Vector3& p : r->Particles()) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    world.engine().Destroy(&r->gameObject());
    world.Step(kStep);
  }
}

TEST_F(RopeFixture, FollowsItsEndsInThePhysicsStepAndHangsWhenLetGo) {
  rope = MakeRope(3);
  world.StepSeconds(0.1, kStep);
  EXPECT_TRUE(Vector3::Approximately(rope->EndPosition(RopeEnd::A), anchor->position()));
  EXPECT_TRUE(Vector3::Approximately(rope->EndPosition(RopeEnd::B), hand->position()));
  EXPECT_EQ(physics.Ropes().size(), 1u);

  hand->setPosition({2, 7, 0});
  world.StepSeconds(0.1, kStep);
  EXPECT_TRUE(Vector3::Approximately(rope->EndPosition(RopeEnd::B), {2, 7, 0}, 1e-4f));

  // Let go: the free end falls under the anchor and the rope keeps its length.
  rope->Detach(RopeEnd::B);
  world.StepSeconds(8, kStep);
  const Vector3 end = rope->EndPosition(RopeEnd::B);
  EXPECT_NEAR(end.x, 0, 0.3f);
  EXPECT_NEAR(end.y, 5, 0.15f);
  EXPECT_LT(Error(*rope), kTolerance);

  // A pinned end whose object is destroyed hangs free too; a disabled rope is no longer stepped.
  world.engine().Destroy(&anchor->gameObject());
  world.StepSeconds(0.2, kStep);
  EXPECT_FALSE(rope->IsPinned(RopeEnd::A));
  EXPECT_LT(rope->EndPosition(RopeEnd::A).y, 8);
  rope->setEnabled(false);
  EXPECT_TRUE(physics.Ropes().empty());
}

TEST_F(RopeFixture, LengthAndSettingsShapeTheChain) {
  struct Case {
    const char* name;
    float resolution, stretchingScale, length;
    int segments;
    float chain;  // the chain's length between ends 3 m apart, after settling
  };
  const Case cases[] = {
      {"four segments", 0, 1, 3, 4, 3},
      {"thirty-two", 1, 1, 3, 32, 3},
      {"longer than the ends: it sags", 0.5f, 1, 4, 18, 4},
      {"stretching scale", 0.5f, 1.5f, 3, 18, 4.5f},
      {"negative length reads 0: taut", 0, 1, -2, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RopeSettings s;
    s.resolution = c.resolution;
    s.stretchingScale = c.stretchingScale;
    Rope* r = MakeRope(c.length, s);
    EXPECT_GE(r->Length(), 0);
    world.StepSeconds(2, kStep);
    EXPECT_EQ(r->SegmentCount(), c.segments);
    EXPECT_EQ(static_cast<int>(r->Particles().size()), c.segments + 1);
    EXPECT_NEAR(r->ChainLength(), c.chain, c.chain * kTolerance);
    world.engine().Destroy(&r->gameObject());
    world.Step(kStep);
  }
}

}  // namespace
