// The long-attack hit box: its size and place, who it hits and how often, and what a
// switched-off box or a missing hit leaves alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/combat/AbstractDamageSender.h"
#include "game/combat/LongAttackController.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;

namespace {

struct Sent {
  DamageObjectPtr damage;
  std::vector<AbstractUnit*> targets;
};

// The last link of the hero's sender chain: records what reaches it.
class RecordingSender : public LinearDamageSender {
 public:
  RecordingSender(AbstractUnit* unit, std::vector<Sent>* sent) : LinearDamageSender(unit), _sent(sent) {}
  const std::string& Name() const override {
    static const std::string name = "RecordingSender";
    return name;
  }

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override {
    _sent->push_back(Sent{arguments.receivedDamage, *arguments.handlers});
  }

 private:
  std::vector<Sent>* _sent;
};

constexpr float Away = -6;  // well outside the box

struct LongAttack {
  std::vector<Sent> sent;
  std::vector<std::vector<AbstractUnit*>> raised;
  combat_test::CombatTestWorld w;
  PlayerController* hero = nullptr;
  DummyEnemy* dummy = nullptr;
  LongAttackController* box = nullptr;
  DamageObjectPtr hit = std::make_shared<DamageObject>(combat_test::CombatTestWorld::StandardHit());

  LongAttack() {
    w.Stage();
    hero = w.Hero();
    dummy = w.Enemy({Away, 0, 0});
    auto sender = std::make_unique<UnitDamageSender>(hero);
    sender->AddSender(std::make_shared<RecordingSender>(hero, &sent));
    combat_test::CombatTestWorld::Hub(hero)->SetDamageSender(std::move(sender));
    box = LongAttackController::AddTo(*hero);
    auto* log = &raised;
    box->AddDamageSending([log](const std::vector<AbstractUnit*>& units) { log->push_back(units); });
    w.Steps(2);
  }

  void PutDummy(float x) {
    dummy->transform().setPosition({x, dummy->transform().position().y, 0});
    w.Steps(1);
  }
  // Hits the dummy received.
  int HitsOnDummy() const {
    int n = 0;
    for (const Sent& s : sent)
      if (s.targets == std::vector<AbstractUnit*>{dummy}) ++n;
    return n;
  }
};

}  // namespace

TEST(LongAttackTest, TheBoxIsAnOffTriggerUntilStartedThenSizedInFrontOfTheUnit) {
  LongAttack t;
  engine::BoxCollider* collider = t.box->collider.Get();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->isTrigger);
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(combat_test::CombatTestWorld::Hub(t.hero)->LongAttack(), t.box);

  t.hit->collider = DamageCollider(1.5f, 1, 2);  // size, height, distance
  t.box->StartCheckHit(t.hit);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(collider->size, engine::Vector3(1.5f, 1.5f, 2));  // z: the hero's "hitZRange"
  EXPECT_EQ(collider->center, engine::Vector3(2, 1, 0));
  // The hero faces Right (toward -x), so the box sits 2 in front of it, toward -x.
  const engine::Bounds bounds = collider->bounds();
  EXPECT_NEAR(bounds.center.x, t.hero->transform().position().x - 2, 1e-4);
  EXPECT_NEAR(bounds.center.y, t.hero->transform().position().y + 1, 1e-4);

  t.box->StopCheckHit();
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(t.box->lastDamage, nullptr);
}

TEST(LongAttackTest, StartWithoutAHitLeavesTheBoxAsItWas) {
  LongAttack t;
  engine::BoxCollider* collider = t.box->collider.Get();
  t.box->StartCheckHit(nullptr);
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(t.box->lastDamage, nullptr);

  t.box->StartCheckHit(t.hit);
  const engine::Vector3 size = collider->size;
  t.box->StartCheckHit(nullptr);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(collider->size, size);
  EXPECT_EQ(t.box->lastDamage, t.hit);
}

TEST(LongAttackTest, AUnitIsHitOnEnteringOnceWhileInsideAndAgainAfterLeaving) {
  LongAttack t;
  t.box->StartCheckHit(t.hit);
  t.w.Steps(2);
  EXPECT_EQ(t.HitsOnDummy(), 0);

  t.PutDummy(-1.2f);
  EXPECT_EQ(t.HitsOnDummy(), 1);
  t.w.Steps(10);
  EXPECT_EQ(t.HitsOnDummy(), 1) << "staying inside is no new hit";
  ASSERT_EQ(t.raised.size(), 1u);
  EXPECT_EQ(t.raised[0], std::vector<AbstractUnit*>{t.dummy});
  // What went out is a copy of the kept hit, from the hero.
  EXPECT_NE(t.sent[0].damage, t.hit);
  EXPECT_EQ(t.sent[0].damage->Inflictor(), t.hero);
  EXPECT_EQ(t.sent[0].damage->data.damage, t.hit->data.damage);

  t.PutDummy(Away);
  t.PutDummy(-1.2f);
  EXPECT_EQ(t.HitsOnDummy(), 2);
}

// A unit touching the box with two colliders (its body and a trigger of its own) is hit once.
TEST(LongAttackTest, AUnitWithSeveralCollidersIsHitOnce) {
  LongAttack t;
  t.dummy->gameObject().AddComponent<engine::SphereCollider>(engine::Vector3(0, 1, 0), 0.6f)->isTrigger = true;
  t.box->StartCheckHit(t.hit);
  t.PutDummy(-1.2f);
  t.w.Steps(3);
  EXPECT_EQ(t.HitsOnDummy(), 1);
}

TEST(LongAttackTest, SwitchingOnOverAUnitHitsItAndSwitchingOffStopsHitting) {
  LongAttack t;
  t.PutDummy(-1.2f);
  t.box->StartCheckHit(t.hit);
  t.w.Steps(1);
  EXPECT_EQ(t.HitsOnDummy(), 1);

  t.box->StopCheckHit();
  t.PutDummy(Away);
  t.PutDummy(-1.2f);
  EXPECT_EQ(t.HitsOnDummy(), 1) << "a switched-off box hits nobody";
  t.box->Attack(t.dummy);
  EXPECT_EQ(t.HitsOnDummy(), 1) << "no hit kept, nothing to send";
}

TEST(LongAttackTest, TheOwnerIsNeverHit) {
  LongAttack t;
  // A box of the hero's that is not part of the hero's body, laid right over the hero.
  engine::GameObject* loose = t.w.engine().CreateGameObject("LooseBox");
  loose->transform().setPosition(t.hero->transform().position());
  auto* own = loose->AddComponent<LongAttackController>();
  own->SetUnit(t.hero);
  t.hit->collider = DamageCollider(2, 1, 0);
  own->StartCheckHit(t.hit);
  t.w.Steps(3);
  own->Attack(t.hero);
  EXPECT_TRUE(t.sent.empty());
}
