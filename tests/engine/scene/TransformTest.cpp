// Transforms: local and world pose, re-parenting, sibling order, look-at.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, WorldPoseComposesTheParentChain) {
  TestWorld w;
  GameObject* p = w.engine().CreateGameObject("p");
  GameObject* c = w.engine().CreateGameObject("c", true, &p->transform());
  p->transform().setPosition({10, 0, 0});
  p->transform().setRotation(Quaternion::Euler(0, 90, 0));
  p->transform().setLocalScale({2, 2, 2});
  c->transform().setLocalPosition({0, 0, 1});
  ExpectNear(c->transform().position(), {12, 0, 0});  // forward of a parent turned 90 degrees is +x
  ExpectNear(c->transform().lossyScale(), {2, 2, 2});
  ExpectNear(p->transform().InverseTransformPoint(c->transform().position()), {0, 0, 1});
  c->transform().setPosition({10, 4, 0});
  ExpectNear(c->transform().localPosition(), {0, 2, 0});
}

TEST(TransformTest, ReparentingKeepsWorldOrLocalPose) {
  TestWorld w;
  GameObject* a = w.engine().CreateGameObject("a");
  GameObject* b = w.engine().CreateGameObject("b");
  GameObject* c = w.engine().CreateGameObject("c");
  a->transform().setPosition({5, 0, 0});
  c->transform().setPosition({1, 1, 1});
  c->transform().SetParent(&a->transform(), true);
  ExpectNear(c->transform().position(), {1, 1, 1});
  ExpectNear(c->transform().localPosition(), {-4, 1, 1});
  c->transform().SetParent(&b->transform(), false);
  ExpectNear(c->transform().localPosition(), {-4, 1, 1});
  EXPECT_FALSE(a->transform().SetParent(&a->transform()));  // never under itself
  b->transform().SetParent(&a->transform());
  EXPECT_FALSE(a->transform().SetParent(&c->transform()));  // nor under a descendant
}

TEST(TransformTest, SiblingIndexOrdersChildren) {
  TestWorld w;
  GameObject* p = w.engine().CreateGameObject("p");
  GameObject* k[3];
  for (int i = 0; i < 3; ++i) k[i] = w.engine().CreateGameObject("k" + std::to_string(i), true, &p->transform());
  k[2]->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &k[2]->transform());
  EXPECT_EQ(k[0]->transform().GetSiblingIndex(), 1);
  k[2]->transform().SetAsLastSibling();
  EXPECT_EQ(k[2]->transform().GetSiblingIndex(), 2);
  k[0]->transform().SetSiblingIndex(99);
  EXPECT_EQ(k[0]->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(p->transform().Find("k1"), &k[1]->transform());
}

TEST(TransformTest, LookAtTurnsForwardTowardThePoint) {
  TestWorld w;
  GameObject* o = w.engine().CreateGameObject("o");
  o->transform().setPosition({1, 0, 1});
  o->transform().LookAt({-4, 0, 1});
  ExpectNear(o->transform().forward(), {-1, 0, 0});
  ExpectNear(o->transform().up(), {0, 1, 0});
}
