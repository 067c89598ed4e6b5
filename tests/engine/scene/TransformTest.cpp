// Transforms: local and world pose, re-parenting, sibling order, look-at.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// A fixed 1e-4 leaves room for the rounding of quaternion turns at coordinates of around 10.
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
  // Scale first, then turn, then move: (0, 0, 1) becomes (0, 0, 2), turns to (2, 0, 0), and adding
  // (10, 0, 0) gives (12, 0, 0).
  ExpectNear(c->transform().position(), {12, 0, 0});  // forward of a parent turned 90 degrees is +x
  ExpectNear(c->transform().lossyScale(), {2, 2, 2});
  ExpectNear(p->transform().InverseTransformPoint(c->transform().position()), {0, 0, 1});
  c->transform().setPosition({10, 4, 0});
  // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), the turn about y leaves it
  // alone, and dividing by the scale of 2 gives (0, 2, 0).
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
  // Keeping the world pose means rewriting the local one: (1, 1, 1) less the parent's (5, 0, 0) is
  // (-4, 1, 1).
  ExpectNear(c->transform().localPosition(), {-4, 1, 1});
  c->transform().SetParent(&b->transform(), false);
  ExpectNear(c->transform().localPosition(), {-4, 1, 1});
  EXPECT_FALSE(a->transform().SetParent(&a->transform()));  // never under itself
  // Makes the chain a, b, c, so the next call tries to put a under its own grandchild. Accepting
  // that would close a loop, and walks up the parents would never end.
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
  // The order is now k2, k0, k1: moving one child to the front shifts the others back by one.
  EXPECT_EQ(k[0]->transform().GetSiblingIndex(), 1);
  k[2]->transform().SetAsLastSibling();
  EXPECT_EQ(k[2]->transform().GetSiblingIndex(), 2);
  // An index past the end is clamped to the last place, so 99 becomes 2 and the order is k1, k2,
  // k0.
  k[0]->transform().SetSiblingIndex(99);
  EXPECT_EQ(k[0]->transform().GetSiblingIndex(), 2);
  EXPECT_EQ(p->transform().Find("k1"), &k[1]->transform());
}

TEST(TransformTest, LookAtTurnsForwardTowardThePoint) {
  TestWorld w;
  GameObject* o = w.engine().CreateGameObject("o");
  o->transform().setPosition({1, 0, 1});
  o->transform().LookAt({-4, 0, 1});
  // The offset from (1, 0, 1) to (-4, 0, 1) is (-5, 0, 0), which has the unit direction (-1, 0,
  // 0). The target is level with the object, so up stays at +y.
  ExpectNear(o->transform().forward(), {-1, 0, 0});
  ExpectNear(o->transform().up(), {0, 1, 0});
}

namespace {

// The world pose the way the chain composes it, with no kept answers: the values the kept
// ones must equal bit for bit.
Vector3 ChainPoint(const Transform& t, const Vector3& local) {
  Vector3 q = t.localRotation() * Vector3::Scale(t.localScale(), local) + t.localPosition();
  return t.parent() ? ChainPoint(*t.parent(), q) : q;
}
// Starts at the parent, because the local position is already in the parent's space and a
// transform's own turn and scale do not move its origin.
Vector3 ChainPosition(const Transform& t) {
  return t.parent() ? ChainPoint(*t.parent(), t.localPosition()) : t.localPosition();
}
// Recurses to the root first, so the product is grouped from the root down. Grouping it
// differently can change the last bits.
Quaternion ChainRotation(const Transform& t) {
  return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
// Multiplies from the transform upward, axis by axis, and leaves the turns between the levels out.
Vector3 ChainScale(const Transform& t) {
  Vector3 s = t.localScale();
  for (const Transform* p = t.parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale());
  return s;
}

// Stricter than ==: 0.0 and -0.0 count as different, and a NaN equals an identical NaN. It
// compares raw bytes, so T must have no padding.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Every kind of write, to any transform of a small forest, at random, with reads in between
// so that kept answers exist when the writes land: every world value read afterwards is the
// chain's own, and the stamp moved for exactly the transforms whose chain was written.
TEST(TransformTest, KeptWorldValuesAreTheChainsOwnAfterAnyWrite) {
  TestWorld w;
  constexpr int kCount = 8;
  Transform* t[kCount];
  for (int i = 0; i < kCount; ++i) {
    // Indexes 0, 3 and 6 are roots, which gives the chains t0-t1-t2, t3-t4-t5 and t6-t7. Later
    // rounds rearrange them.
    Transform* parent = i > 0 && i % 3 != 0 ? t[i - 1] : nullptr;
    t[i] = &w.engine().CreateGameObject("t" + std::to_string(i), true, parent)->transform();
    t[i]->setLocalPosition({static_cast<float>(i), 0.5f, -0.25f});
  }
  RandomSource random(21);
  auto vec = [&](float a, float b) { return Vector3(random.Range(a, b), random.Range(a, b), random.Range(a, b)); };
  auto turn = [&] {
    const Vector3 e = vec(-180, 180);
    return Quaternion::Euler(e.x, e.y, e.z);
  };
  // kOps must stay last, since it is the count handed to Pick. An operation added before it also
  // needs a case below, or its rounds fall to the default and write nothing.
  enum Op { LocalPosition, LocalRotation, LocalScale, LocalEuler, Position, Rotation, Euler, PositionAndRotation,
            Translate, Rotate, LookAt, Reparent, ReparentKeepingLocal, Unparent, Detach, kOps };
  for (int round = 0; round < 600; ++round) {
    // Read a few, so some transforms hold kept answers when the write lands.
    for (int k = 0; k < 3; ++k) {
      Transform& r = *t[random.Pick(kCount)];
      (void)r.position();
      (void)r.rotation();
      (void)r.lossyScale();
    }
    struct Seen {
      std::uint64_t stamp;
      bool underX;
      Vector3 position;
      Quaternion rotation;
      Vector3 scale;
    } before[kCount];
    Transform& x = *t[random.Pick(kCount)];
    Transform& other = *t[random.Pick(kCount)];
    // Taken before the write, because detaching or re-parenting changes who hangs under x. The old
    // pose comes from the Chain functions, which read local values only; calling position() here
    // would fill the kept answers of all the transforms and lose the mix of kept and not kept.
    for (int i = 0; i < kCount; ++i)
      before[i] = {t[i]->WorldStamp(), t[i]->IsChildOf(x), ChainPosition(*t[i]), ChainRotation(*t[i]),
                   ChainScale(*t[i])};
    const int op = random.Pick(kOps);
    switch (op) {
      case LocalPosition: x.setLocalPosition(vec(-5, 5)); break;
      case LocalRotation: x.setLocalRotation(turn()); break;
      case LocalScale: x.setLocalScale(vec(0.5f, 2.0f)); break;
      case LocalEuler: x.setLocalEulerAngles(vec(-90, 90)); break;
      case Position: x.setPosition(vec(-10, 10)); break;
      case Rotation: x.setRotation(turn()); break;
      case Euler: x.setEulerAngles(vec(-90, 90)); break;
      case PositionAndRotation: x.SetPositionAndRotation(vec(-10, 10), turn()); break;
      case Translate: x.Translate(vec(-1, 1)); break;
      case Rotate: x.Rotate(vec(-45, 45)); break;
      case LookAt: x.LookAt(vec(-10, 10)); break;
      // Never under itself or a child: that is refused, and logged.
      case Reparent:
        // IsChildOf counts the transform itself, so this also skips the rounds where other and x
        // are the same.
        if (!other.IsChildOf(x)) x.SetParent(&other, true);
        break;
      case ReparentKeepingLocal:
        if (!other.IsChildOf(x)) x.SetParent(&other, false);
        break;
      // Random choice between keeping the world pose and keeping the local one.
      case Unparent: x.SetParent(nullptr, random.Sign() > 0); break;
      case Detach: x.DetachChildren(); break;
      default: break;
    }
    // All the transforms are checked, not just x, so both a descendant left stale and an unrelated
    // transform touched by mistake would show.
    for (int i = 0; i < kCount; ++i) {
      SCOPED_TRACE("round " + std::to_string(round) + ", op " + std::to_string(op) + ", t" + std::to_string(i));
      const Transform& c = *t[i];
      EXPECT_TRUE(SameBits(c.position(), ChainPosition(c)));
      EXPECT_TRUE(SameBits(c.rotation(), ChainRotation(c)));
      EXPECT_TRUE(SameBits(c.lossyScale(), ChainScale(c)));
      EXPECT_TRUE(SameBits(c.TransformPoint({1, 2, 3}), ChainPoint(c, {1, 2, 3})));
      // The stamp moves whenever the pose did, and only for x and what hangs under it.
      const bool moved = !SameBits(c.position(), before[i].position) || !SameBits(c.rotation(), before[i].rotation) ||
                         !SameBits(c.lossyScale(), before[i].scale);
      // Holds in one direction only: a changed pose needs a new stamp, but a stamp may move
      // although the pose came out the same.
      if (moved) {
        EXPECT_NE(c.WorldStamp(), before[i].stamp);
      }
      // Outside x's former subtree the stamp must not move at all. This covers other as well,
      // which gains a child when x is put under it but keeps its own pose.
      if (!before[i].underX) {
        EXPECT_EQ(c.WorldStamp(), before[i].stamp);
      }
    }
  }
}
