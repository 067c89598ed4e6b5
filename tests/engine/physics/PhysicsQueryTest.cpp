// Queries: rays and overlaps, their order, masks, triggers, and what never appears.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/physics/PhysicsScene.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using namespace physics_test;
using testing_support::TestWorld;
using Names = std::vector<std::string>;

namespace {

Names NamesOf(const std::vector<Collider*>& cs) {
  Names out;
  for (Collider* c : cs) out.push_back(c->gameObject().name());
  return out;
}
Names NamesOf(const std::vector<RaycastHit>& hits) {
  Names out;
  for (const RaycastHit& h : hits) out.push_back(h.gameObject()->name());
  return out;
}

// Along the line y = 1, z = 0, in creation order: a trigger sphere, two equal boxes, a box
// on "Ignore Raycast", and an enemy with a capsule plus a wider trigger capsule.
struct QueryFixture : ::testing::Test {
  TestWorld world;
  Engine& E() { return world.engine(); }
  GameObject* pickup = nullptr;
  GameObject* enemy = nullptr;

  void SetUp() override {
    pickup = E().CreateGameObject("pickup");
    pickup->transform().setPosition({3, 1, 0});
    pickup->setLayer(LayerMask::NameToLayer("AreaCollider"));
    pickup->AddComponent<SphereCollider>(Vector3::zero(), 0.5f)->isTrigger = true;
    StaticBox(E(), "crate", {5, 1, 0}, {1, 1, 1});
    StaticBox(E(), "twin", {5, 1, 0}, {1, 1, 1});
    StaticBox(E(), "ghost", {6.5f, 1, 0}, {1, 1, 1})->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
    enemy = &CapsuleBody(E(), "enemy", {8, 1, 0}, false)->gameObject();
    enemy->setLayer(LayerMask::NameToLayer("Enemy"));
    enemy->AddComponent<CapsuleCollider>(Vector3::zero(), 0.8f, 2.0f)->isTrigger = true;
  }
};

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
bool SameShape(const WorldShape& x, const WorldShape& y) {
  return x.kind == y.kind && SameBits(x.center, y.center) && SameBits(x.axis[0], y.axis[0]) &&
         SameBits(x.axis[1], y.axis[1]) && SameBits(x.axis[2], y.axis[2]) && SameBits(x.half, y.half) &&
         SameBits(x.a, y.a) && SameBits(x.b, y.b) && std::memcmp(&x.radius, &y.radius, sizeof(float)) == 0 &&
         SameBits(x.min, y.min) && SameBits(x.max, y.max);
}

}  // namespace

TEST_F(QueryFixture, RaycastHitsTheNearestColliderTriggersIncluded) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {2, 0, 0}, hit));  // the direction need not be unit
  EXPECT_EQ(hit.gameObject()->name(), "pickup");
  EXPECT_TRUE(hit.collider->isTrigger);
  EXPECT_FLOAT_EQ(hit.distance, 2.5f);
  EXPECT_EQ(hit.point, Vector3(2.5f, 1, 0));
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));

  ASSERT_TRUE(Physics::Raycast({10, 1, 0}, {-1, 0, 0}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "enemy");
  EXPECT_NEAR(hit.distance, 1.2f, 1e-5f);  // the wider trigger capsule
  EXPECT_EQ(hit.rigidbody(), enemy->GetComponent<Rigidbody>());

  // Without triggers: past the pickup to the first box; the enemy's solid capsule.
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, Mathf::Infinity, Physics::DefaultRaycastLayers, false));
  EXPECT_EQ(hit.gameObject()->name(), "crate");
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  ASSERT_TRUE(Physics::Raycast({10, 1, 0}, {-1, 0, 0}, hit, Mathf::Infinity, Physics::DefaultRaycastLayers, false));
  EXPECT_EQ(hit.gameObject()->name(), "enemy");
  EXPECT_FALSE(hit.collider->isTrigger);
  EXPECT_GT(hit.distance, 1.2f + 1e-3f);
}

TEST_F(QueryFixture, RaycastAllSortsByDistanceAndHonoursMaskAndLength) {
  const int enemyMask = LayerMask::GetMask("Enemy");
  struct Case {
    Vector3 origin;
    float maxDistance;
    int mask;
    Names expected;
  };
  const Case cases[] = {
      {{0, 1, 0}, Mathf::Infinity, Physics::DefaultRaycastLayers, {"pickup", "crate", "twin", "enemy", "enemy"}},
      {{0, 1, 0}, Mathf::Infinity, Physics::AllLayers, {"pickup", "crate", "twin", "ghost", "enemy", "enemy"}},
      {{0, 1, 0}, 4.0f, Physics::AllLayers, {"pickup"}},
      {{0, 1, 0}, 2.4f, Physics::AllLayers, {}},
      {{0, 1, 0}, Mathf::Infinity, enemyMask, {"enemy", "enemy"}},
      {{0, 1, 0}, Mathf::Infinity, 0, {}},
      // Starting inside the boxes: they are not hit.
      {{5, 1, 0}, Mathf::Infinity, Physics::DefaultRaycastLayers, {"enemy", "enemy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin.x << " " << c.maxDistance << " " << c.mask);
    std::vector<RaycastHit> hits = Physics::RaycastAll(c.origin, {1, 0, 0}, c.maxDistance, c.mask);
    EXPECT_EQ(NamesOf(hits), c.expected);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
  }
  // From inside the enemy's capsules, backwards: they are not hit, the boxes behind are.
  EXPECT_EQ(NamesOf(Physics::RaycastAll({8, 1, 0}, {-1, 0, 0})), (Names{"crate", "twin", "pickup"}));
  // The two equal boxes tie; the one made first comes first.
  std::vector<RaycastHit> hits = Physics::RaycastAll({0, 1, 0}, {1, 0, 0});
  EXPECT_EQ(hits[1].distance, hits[2].distance);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {1, 0, 0}));
}

TEST_F(QueryFixture, OverlapsReturnEveryTouchingColliderInCreationOrder) {
  EXPECT_EQ(NamesOf(Physics::OverlapBox({5, 1, 0}, {3, 0.5f, 0.5f})),
            (Names{"pickup", "crate", "twin", "ghost", "enemy", "enemy"}));
  // A unit reached through its capsule and its trigger appears twice.
  EXPECT_EQ(NamesOf(Physics::OverlapBox({8, 1, 0}, {0.1f, 0.1f, 0.1f})), (Names{"enemy", "enemy"}));
  EXPECT_EQ(NamesOf(Physics::OverlapBox({5, 1, 0}, {3, 0.5f, 0.5f}, Quaternion::identity(), LayerMask::GetMask("Default"))),
            (Names{"crate", "twin"}));
  // Touching counts: the sphere reaches the boxes' face exactly.
  EXPECT_EQ(NamesOf(Physics::OverlapSphere({3, 1, 0}, 1.5f)), (Names{"pickup", "crate", "twin"}));
  EXPECT_EQ(NamesOf(Physics::OverlapSphere({3, 1, 0}, 1.49f)), (Names{"pickup"}));
  EXPECT_TRUE(Physics::OverlapSphere({3, 3, 0}, 0.5f).empty());
}

TEST_F(QueryFixture, ARotatedBoxReachesAlongItsTurnedAxes) {
  GameObject* side = E().CreateGameObject("side");
  side->transform().setPosition({-10, 1, 2.5f});
  side->AddComponent<SphereCollider>(Vector3::zero(), 0.2f);
  const Vector3 center(-10, 1, 0), half(3, 0.1f, 0.1f);
  EXPECT_EQ(NamesOf(Physics::OverlapBox(center, half)), (Names{}));
  EXPECT_EQ(NamesOf(Physics::OverlapBox(center, half, Quaternion::Euler(0, 90, 0))), (Names{"side"}));
  EXPECT_EQ(NamesOf(Physics::OverlapBox(center, half, Quaternion::Euler(0, 45, 0))), (Names{}));
  // A turned box collider is hit by rays on its turned faces.
  GameObject* plank = StaticBox(E(), "plank", {-10, 1, -6}, {4, 1, 1});
  plank->transform().setRotation(Quaternion::Euler(0, 90, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-10, 1, -1}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "plank");
  EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);  // its long side now runs along z
}

TEST_F(QueryFixture, InactiveDisabledAndDestroyedCollidersNeverAppear) {
  enum class Gone { Deactivated, Disabled, Destroyed };
  for (Gone g : {Gone::Deactivated, Gone::Disabled, Gone::Destroyed}) {
    SCOPED_TRACE(static_cast<int>(g));
    switch (g) {
      case Gone::Deactivated: pickup->SetActive(false); break;
      case Gone::Disabled: pickup->GetComponent<SphereCollider>()->setEnabled(false); break;
      case Gone::Destroyed: E().Destroy(pickup); break;  // pending until the frame ends
    }
    EXPECT_TRUE(Physics::OverlapSphere({3, 1, 0}, 0.1f).empty());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "crate");
    if (g == Gone::Deactivated) pickup->SetActive(true);
    if (g == Gone::Disabled) pickup->GetComponent<SphereCollider>()->setEnabled(true);
    if (g != Gone::Destroyed) {
      EXPECT_EQ(NamesOf(Physics::OverlapSphere({3, 1, 0}, 0.1f)), (Names{"pickup"}));
    }
  }
}

// The kept query bounds remember each collider's layer; an object moved to another layer
// is queried by its new layer at once, whether the bounds were kept by a step or a sync.
TEST_F(QueryFixture, ALayerChangedSinceTheBoundsWereKeptCountsAtOnce) {
  const int enemyLayer = LayerMask::NameToLayer("Enemy");
  const int enemyMask = LayerMask::GetMask("Enemy");
  const int defaultMask = LayerMask::GetMask("Default");
  GameObject* crate = E().Find("crate");
  for (bool bySync : {false, true}) {
    SCOPED_TRACE(bySync ? "kept by a sync" : "kept by a step");
    if (bySync) Physics::SyncTransforms();
    else world.Step(0.02);
    EXPECT_EQ(NamesOf(Physics::OverlapBox({5, 1, 0}, {3, 0.5f, 0.5f}, Quaternion::identity(), enemyMask)),
              (Names{"enemy", "enemy"}));
    crate->setLayer(enemyLayer);
    enemy->setLayer(0);
    EXPECT_EQ(NamesOf(Physics::OverlapBox({5, 1, 0}, {3, 0.5f, 0.5f}, Quaternion::identity(), enemyMask)),
              (Names{"crate"}));
    EXPECT_EQ(NamesOf(Physics::RaycastAll({0, 1, 0}, {1, 0, 0}, Mathf::Infinity, defaultMask)),
              (Names{"twin", "enemy", "enemy"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, Mathf::Infinity, enemyMask));
    EXPECT_EQ(hit.gameObject()->name(), "crate");
    crate->setLayer(0);
    enemy->setLayer(enemyLayer);
  }
}

TEST_F(QueryFixture, MovedCollidersAreFoundAtTheirCurrentPose) {
  world.Step(0.02);
  GameObject* crate = E().Find("crate");
  crate->transform().setPosition({40, 1, 0});
  // Gone from the old place at once; found at the new one after a sync or the next phase.
  EXPECT_EQ(NamesOf(Physics::OverlapSphere({5, 1, 0}, 0.1f)), (Names{"twin"}));
  Physics::SyncTransforms();
  EXPECT_EQ(NamesOf(Physics::OverlapSphere({40, 1, 0}, 0.1f)), (Names{"crate"}));
  PhysicsWorld::Of(E()).autoSyncTransforms = true;
  crate->transform().setPosition({-40, 1, 0});
  EXPECT_EQ(NamesOf(Physics::OverlapSphere({-40, 1, 0}, 0.1f)), (Names{"crate"}));
}

// The bounds of a collider that did not move are kept from one sync to the next; each of
// these changes must still reach the next sync, and the kept shape must be a fresh one.
TEST(QueryKeptBoundsTest, EveryChangeThatPlacesAColliderReachesTheNextSync) {
  struct Case {
    const char* name;
    void (*change)(GameObject& holder, GameObject& box, GameObject& elsewhere);
    Vector3 foundAt;
    bool leavesOldPlace;
  };
  const Case cases[] = {
      {"holder moved", [](GameObject& h, GameObject&, GameObject&) { h.transform().setPosition({30, 0, 0}); },
       {30, 1, 0}, true},
      {"holder scaled", [](GameObject& h, GameObject&, GameObject&) { h.transform().setLocalScale({1, 9, 1}); },
       {0, 6, 0}, true},
      {"holder turned",
       [](GameObject& h, GameObject&, GameObject&) { h.transform().setRotation(Quaternion::Euler(0, 0, 90)); },
       {-1, 0, 0}, true},
      {"box resized", [](GameObject&, GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->size = {1, 9, 1}; },
       {0, 4.5f, 0}, false},
      {"box centre moved",
       [](GameObject&, GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->center = {0, 5, 0}; }, {0, 6, 0}, true},
      {"box moved to another parent keeping its local pose",
       [](GameObject&, GameObject& b, GameObject& e) { b.transform().SetParent(&e.transform(), false); }, {-30, 1, 0}, true},
      {"holder moved to another parent keeping its local pose",
       [](GameObject& h, GameObject&, GameObject& e) { h.transform().SetParent(&e.transform(), false); }, {-30, 1, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    Engine& e = world.engine();
    GameObject* elsewhere = e.CreateGameObject("elsewhere");
    elsewhere->transform().setPosition({-30, 0, 0});
    GameObject* holder = e.CreateGameObject("holder");
    GameObject* box = e.CreateGameObject("box", true, &holder->transform());
    box->transform().setLocalPosition({0, 1, 0});
    box->AddComponent<BoxCollider>(Vector3::zero(), Vector3(1, 1, 1));
    world.Step(0.02);
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 1, 0}, 0.1f)), (Names{"box"}));
    Physics::SyncTransforms();  // a sync with nothing moved keeps every entry
    c.change(*holder, *box, *elsewhere);
    Physics::SyncTransforms();
    EXPECT_EQ(NamesOf(Physics::OverlapSphere(c.foundAt, 0.1f)), (Names{"box"}));
    if (c.leavesOldPlace) {
      EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 1, 0}, 0.1f)), Names{});
    }
    const BoxCollider& collider = *box->GetComponent<BoxCollider>();
    EXPECT_TRUE(SameShape(collider.worldShape(), collider.ComputeWorldShape()));
  }
}
