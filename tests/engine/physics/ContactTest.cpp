// Trigger and collision callbacks: who hears them, in which order, and that every enter
// gets exactly one exit whatever ends the pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

constexpr double kStep = 0.02;

struct ContactFixture : ::testing::Test {
  ContactLog zoneLog, unitLog;  // outlive the world's teardown
  TestWorld world;
  Engine& E() { return world.engine(); }

  // A static trigger zone (made first) and a body without gravity inside it.
  GameObject* MakeZone(const std::string& name = "zone", Vector3 pos = {0, 1, 0}) {
    GameObject* z = StaticBox(E(), name, pos, {4, 4, 4}, true);
    z->AddComponent<ContactRecorder>(&zoneLog);
    return z;
  }
  Rigidbody* MakeUnit(Vector3 pos = {0, 1, 0}) {
    Rigidbody* rb = CapsuleBody(E(), "unit", pos, false);
    rb->gameObject().AddComponent<ContactRecorder>(&unitLog);
    return rb;
  }
  void Steps(int n = 1) { world.StepFrames(n, kStep); }
};

}  // namespace

TEST_F(ContactFixture, PairsBalanceWhateverEndsThem) {
  enum class End { MoveAway, DeactivateUnit, DeactivateZone, DisableCollider, DestroyUnit, DestroyCollider,
                   LayerIgnored, ZoneTurnsSolid };
  struct Case {
    End end;
    const char* zoneHears;  // the zone's exit line
    int unitExits;          // a unit being destroyed hears nothing
    bool undoable;          // undoing it inside the zone gives a fresh enter
  };
  const Case cases[] = {
      {End::MoveAway, "exit:unit:Separated", 1, true},
      {End::DeactivateUnit, "exit:unit:Removed", 1, true},
      {End::DeactivateZone, "exit:unit:Removed", 1, true},
      {End::DisableCollider, "exit:unit:Removed", 1, true},
      {End::DestroyUnit, "exit:unit:Removed", 0, false},
      {End::DestroyCollider, "exit:unit:Removed", 1, false},
      {End::LayerIgnored, "exit:unit:Removed", 1, true},
      {End::ZoneTurnsSolid, "exit:unit:Removed", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.end));
    zoneLog = {};
    unitLog = {};
    {
      TestWorld w;
      Engine& e = w.engine();
      GameObject* zone = StaticBox(e, "zone", {0, 1, 0}, {4, 4, 4}, true);
      zone->AddComponent<ContactRecorder>(&zoneLog);
      Rigidbody* unit = CapsuleBody(e, "unit", {0, 1, 0}, false);
      unit->gameObject().AddComponent<ContactRecorder>(&unitLog);
      auto* capsule = unit->GetComponent<CapsuleCollider>();
      w.StepFrames(2, kStep);
      ASSERT_EQ(zoneLog.lines, (Lines{"enter:unit"}));
      ASSERT_EQ(unitLog.lines, (Lines{"enter:zone"}));

      auto apply = [&](bool undo) {
        switch (c.end) {
          case End::MoveAway: unit->transform().setPosition(undo ? Vector3(0, 1, 0) : Vector3(10, 1, 0)); break;
          case End::DeactivateUnit: unit->gameObject().SetActive(undo); break;
          case End::DeactivateZone: zone->SetActive(undo); break;
          case End::DisableCollider: capsule->setEnabled(undo); break;
          case End::DestroyUnit: e.Destroy(&unit->gameObject()); break;
          case End::DestroyCollider: e.Destroy(capsule); break;
          case End::LayerIgnored:
            Physics::IgnoreLayerCollision(0, 20);
            unit->gameObject().setLayer(undo ? 0 : 20);
            break;
          case End::ZoneTurnsSolid: zone->GetComponent<BoxCollider>()->isTrigger = false; break;
        }
      };
      apply(false);
      w.StepFrames(3, kStep);
      EXPECT_EQ(zoneLog.enters, 1);
      EXPECT_EQ(zoneLog.exits, 1);
      EXPECT_NE(std::find(zoneLog.lines.begin(), zoneLog.lines.end(), c.zoneHears), zoneLog.lines.end());
      EXPECT_EQ(unitLog.exits, c.unitExits);
      if (c.undoable) {
        apply(true);
        w.StepFrames(2, kStep);
        EXPECT_EQ(zoneLog.enters, 2);
        EXPECT_EQ(unitLog.enters, 2);
        EXPECT_EQ(zoneLog.exits, 1);
      }
    }
  }
}

TEST_F(ContactFixture, TriggerPairsNeedABodyAndLayersThatCollide) {
  enum class Other { StaticSolid, StaticTrigger, KinematicSolid, BodyOnIgnoredLayer };
  struct Case {
    Other other;
    bool enters;
  };
  for (Case c : {Case{Other::StaticSolid, false}, Case{Other::StaticTrigger, false},
                 Case{Other::KinematicSolid, true}, Case{Other::BodyOnIgnoredLayer, false}}) {
    SCOPED_TRACE(static_cast<int>(c.other));
    zoneLog = {};
    TestWorld w;
    GameObject* zone = StaticBox(w.engine(), "zone", {0, 1, 0}, {4, 4, 4}, true);
    zone->AddComponent<ContactRecorder>(&zoneLog);
    GameObject* other = StaticBox(w.engine(), "other", {0, 1, 0}, {1, 1, 1}, c.other == Other::StaticTrigger);
    if (c.other == Other::KinematicSolid) other->AddComponent<Rigidbody>()->isKinematic = true;
    if (c.other == Other::BodyOnIgnoredLayer) {
      other->AddComponent<Rigidbody>()->useGravity = false;
      other->setLayer(21);
      Physics::IgnoreLayerCollision(0, 21);
    }
    w.StepFrames(2, kStep);
    EXPECT_EQ(zoneLog.enters, c.enters ? 1 : 0);
  }
}

TEST_F(ContactFixture, ExitsComeBeforeEntersInCreationOrder) {
  MakeZone("a", {0, 1, 0});
  MakeZone("b", {10, 1, 0});
  Rigidbody* unit = MakeUnit({0, 1, 0});
  Steps();
  unit->transform().setPosition({10, 1, 0});
  Steps();
  EXPECT_EQ(unitLog.lines, (Lines{"enter:a", "exit:a:Separated", "enter:b"}));
  EXPECT_EQ(zoneLog.lines, (Lines{"enter:unit", "exit:unit:Separated", "enter:unit"}));
}

TEST_F(ContactFixture, TheBodysObjectHearsItsChildCollidersToo) {
  MakeZone();
  GameObject* root = E().CreateGameObject("root");
  root->transform().setPosition({0, 1, 0});
  root->AddComponent<Rigidbody>()->useGravity = false;
  root->AddComponent<ContactRecorder>(&unitLog);
  GameObject* child = E().CreateGameObject("hitbox", true, &root->transform());
  child->AddComponent<SphereCollider>(Vector3::zero(), 0.3f)->isTrigger = true;
  ContactLog childLog;
  child->AddComponent<ContactRecorder>(&childLog);
  Steps();
  EXPECT_EQ(unitLog.lines, (Lines{"enter:zone"}));
  EXPECT_EQ(childLog.lines, (Lines{"enter:zone"}));
  EXPECT_EQ(zoneLog.lines, (Lines{"enter:hitbox"}));
  child->SetActive(false);
  EXPECT_EQ(childLog.lines.back(), "exit:zone:Removed");
  EXPECT_EQ(unitLog.lines.back(), "exit:zone:Removed");
  EXPECT_EQ(zoneLog.lines.back(), "exit:hitbox:Removed");
}

// A callback that removes the other side mid-delivery: the pair still balances.
TEST_F(ContactFixture, ACallbackRemovingTheOtherSideIsSafe) {
  struct Remover : ContactRecorder {
    bool destroy;
    Remover(ContactLog* log, bool destroy) : ContactRecorder(log), destroy(destroy) {}
    void OnTriggerEnter(Collider& other) override {
      ContactRecorder::OnTriggerEnter(other);
      if (destroy) Engine::Current()->Destroy(&other.gameObject());
      else other.gameObject().SetActive(false);
    }
  };
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy);
    zoneLog = {};
    unitLog = {};
    TestWorld w;
    GameObject* zone = StaticBox(w.engine(), "zone", {0, 1, 0}, {4, 4, 4}, true);
    zone->AddComponent<Remover>(&zoneLog, destroy);
    for (int i = 0; i < 3; ++i) {
      Rigidbody* rb = CapsuleBody(w.engine(), "unit", {0.1f * i, 1, 0}, false);
      rb->gameObject().AddComponent<ContactRecorder>(&unitLog);
    }
    w.StepFrames(3, kStep);
    EXPECT_EQ(zoneLog.enters, 3);
    EXPECT_EQ(zoneLog.exits, 3);
    // The zone heard first and removed each unit before its own enter.
    EXPECT_EQ(unitLog.enters, 0);
    EXPECT_EQ(unitLog.exits, 0);
    EXPECT_EQ(PhysicsWorld::Of(w.engine()).TriggerPairCount(), 0u);
  }
}

TEST_F(ContactFixture, PairsOfAnUnloadingSceneEndSilently) {
  ContactLog* zl = &zoneLog;
  E().Scenes().Register("arena", 0, [zl](const Scene&) {
    GameObject* z = StaticBox(*Engine::Current(), "zone", {0, 1, 0}, {4, 4, 4}, true);
    z->AddComponent<ContactRecorder>(zl);
  });
  E().Scenes().Register("next", 1, [](const Scene&) {});
  ASSERT_TRUE(E().Scenes().LoadSceneNow("arena"));
  Rigidbody* hero = MakeUnit();
  E().DontDestroyOnLoad(&hero->gameObject());
  Steps();
  ASSERT_EQ(unitLog.enters, 1);
  ASSERT_TRUE(E().Scenes().LoadSceneNow("next"));
  Steps(2);
  EXPECT_EQ(unitLog.exits, 0);
  EXPECT_EQ(zoneLog.exits, 0);
  EXPECT_EQ(PhysicsWorld::Of(E()).TriggerPairCount(), 0u);
}

TEST_F(ContactFixture, CollisionEnterOncePerNewSolidContactOnBothSides) {
  GameObject* floor = Floor(E());
  floor->AddComponent<ContactRecorder>(&zoneLog);
  GameObject* box = E().CreateGameObject("crate");
  box->transform().setPosition({0, 2, 0});
  box->AddComponent<BoxCollider>();
  auto* rb = box->AddComponent<Rigidbody>();
  box->AddComponent<ContactRecorder>(&unitLog);
  Steps(100);
  ASSERT_EQ(unitLog.lines, (Lines{"collide:floor"}));
  EXPECT_EQ(zoneLog.lines, (Lines{"collide:crate"}));
  EXPECT_EQ(unitLog.lastCollision.normal, Vector3::up());
  EXPECT_EQ(zoneLog.lastCollision.normal, Vector3::down());
  EXPECT_LT(unitLog.lastCollision.relativeVelocity.y, -4.0f);
  EXPECT_GT(zoneLog.lastCollision.relativeVelocity.y, 4.0f);
  EXPECT_NEAR(unitLog.lastCollision.point.y, 0.0f, 1e-4f);
  EXPECT_EQ(rb->velocity, Vector3::zero());

  rb->MovePosition({0, 3, 0});  // off the floor, lands again
  Steps(100);
  EXPECT_EQ(unitLog.collisions, 2);
  EXPECT_EQ(zoneLog.collisions, 2);
}
