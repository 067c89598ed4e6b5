// Enemies made by the unit factory from the melee preset, fighting the test hero under their
// behaviour trees: the attacker cap, the turn-taking rule, deaths (delayed, after a knockdown's
// landing, the destruction after the loot time), the tree file and the invoke action.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/bt/BehaviourTreeRunner.h"
#include "engine/bt/BtLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavStrip.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/enemies/EnemyBehaviourProvider.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyTasks.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/enemies/EnemyFightWorld.h"

using namespace game;
using combat_test::CombatTestWorld;

using enemy_test::EnemyFightTest;

TEST_F(EnemyFightTest, FiveEnemiesTakeTurnsUnderTheCap) {
  std::vector<EnemyController*> enemies;
  for (float x : {-3.0f, -4.0f, -5.0f, 3.0f, 4.0f}) enemies.push_back(Enemy(x, x > 0 ? 0.3f : -0.3f));
  int mostAttacking = 0, mostEngaged = 0;
  bool someoneWaited = false;
  float walkedWhileWaiting = 0;  // the most one enemy walked while it waited its turn
  std::vector<float> walked(enemies.size(), 0.0f);
  const float hpBefore = hero->Health()->CurrentHp();
  for (int frame = 0; frame < 500; ++frame) {  // 10 s
    std::vector<engine::Vector3> before;
    for (EnemyController* e : enemies) before.push_back(e->transform().position());
    w.Steps(1);
    int attacking = 0, engaged = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
      EnemyController* e = enemies[i];
      attacking += e->HasRunningSkill() ? 1 : 0;
      engaged += e->Tactic() == ENEMYTACTIC::ENGAGE ? 1 : 0;
      const bool waiting = e->Tactic() == ENEMYTACTIC::WAITFORATTACK;
      someoneWaited = someoneWaited || waiting;
      if (waiting) walked[i] += engine::Vector3::Distance(before[i], e->transform().position());
      walkedWhileWaiting = std::max(walkedWhileWaiting, walked[i]);
    }
    mostAttacking = std::max(mostAttacking, attacking);
    mostEngaged = std::max(mostEngaged, engaged);
  }
  EXPECT_GE(mostAttacking, 1);
  EXPECT_LE(mostAttacking, EnemyManager::MaxAttackers);
  EXPECT_LE(mostEngaged, EnemyManager::MaxAttackers);
  EXPECT_TRUE(someoneWaited);
  EXPECT_GT(walkedWhileWaiting, 0.5f) << "waiting enemies move with their tactics, not stand";
  EXPECT_LT(hero->Health()->CurrentHp(), hpBefore);  // they walked up and hit
  // The ones whose turn came walked up to the hero.
  int inReach = 0;
  for (EnemyController* e : enemies) inReach += e->Distance() < 1.5f ? 1 : 0;
  EXPECT_GE(inReach, 1);
}

TEST_F(EnemyFightTest, CanAttackNowLetsTheNearerOrTheReadyGoFirst) {
  EnemyController* self = Enemy(-3);
  EnemyController* other = Enemy(-2);  // nearer the hero
  w.Steps(1);
  for (EnemyController* e : {self, other}) e->EnableAI(false);
  struct Case {
    const char* name;
    float otherX;
    float otherNextAttackIn;
    bool expected;
  };
  const Case cases[] = {
      {"a nearer enemy of equal priority goes first", -2, 0, false},
      {"a farther one does not block", -4, 0, true},
      {"equal distance does not block", -3, 0, true},
      {"a nearer one that is not due does not block", -2, 5, true},
  };
  int priority = 0;
  ASSERT_TRUE(other->PreparedPriority(&priority));
  for (const Case& c : cases) {
    other->transform().setPosition({c.otherX, 0, 0});
    other->NextAttackTime(engine::Time::time() + c.otherNextAttackIn);
    EXPECT_EQ(EnemyManager::CanAttackNow(self, priority), c.expected) << c.name;
  }
  EXPECT_TRUE(EnemyManager::CanAttackNow(self, priority + 1)) << "a lower priority never blocks";
}

TEST_F(EnemyFightTest, DeathComesAfterTheDelayOnceAndTheBodyGoesAfterTheLootTime) {
  EnemyController* enemy = Enemy(-3);
  w.Steps(1);
  int deaths = 0;
  auto token = EnemyManager::EnemyDeath.Add([&](AbstractUnit* u) { deaths += u == enemy ? 1 : 0; });
  engine::Ref<EnemyController> ref(enemy);
  const float killed = engine::Time::time();
  Kill(enemy);
  enemy->RequestDeath();  // a second request while the first waits is ignored
  EXPECT_FALSE(Dead(enemy));
  const float died = RunUntil([&] { return Dead(enemy); });
  EXPECT_NEAR(died - killed, 1.0f, 0.05f);  // "deathDelay"
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(enemy->State()->State(), UNITSTATE::DEATH);
  EXPECT_TRUE(EnemyManager::enemyList().empty());
  enemy->Death();
  EXPECT_EQ(deaths, 1);
  const float gone = RunUntil([&] { return !ref; });
  EXPECT_NEAR(gone - died, 3.0f, 0.05f);  // max(deathDelay, 2) + 1
  EnemyManager::EnemyDeath.Remove(token);
}

TEST_F(EnemyFightTest, AnEnemyKilledWhileKnockedDownDiesOnLanding) {
  EnemyController* enemy = Enemy(-1.2f);
  w.Steps(1);
  enemy->EnableAI(false);
  CombatManager* hub = CombatTestWorld::Hub(enemy);
  hub->LastHit.dmg = CombatTestWorld::From(hero, CombatTestWorld::StandardHit());
  hub->StartReaction(ReactionType::Knockdown, hub->LastHit.dmg);
  w.Steps(3);
  ASSERT_GT(enemy->transform().position().y, 0.05f);  // in the air
  Kill(enemy);
  bool diedInTheAir = false;
  const float died = RunUntil([&] {
    if (Dead(enemy) && enemy->transform().position().y > 0.1f) diedInTheAir = true;
    return Dead(enemy);
  });
  ASSERT_GT(died, 0);
  EXPECT_FALSE(diedInTheAir);
  EXPECT_NEAR(enemy->transform().position().y, 0, 0.06f);
  // Nothing reacts to the body any more.
  enemy->TakeHit(CombatTestWorld::From(hero, CombatTestWorld::StandardHit()));
  w.Steps(2);
  EXPECT_EQ(enemy->State()->State(), UNITSTATE::DEATH);
}

TEST_F(EnemyFightTest, TheMeleeTreeLoadsAndTheInvokeActionReachesOnlyItsTable) {
  engine::BtLibrary& library = engine::BtLibrary::Of(w.engine());
  EnemyTasks::Register(library);
  EXPECT_TRUE(library.Build("trees/melee_enemy.json"));

  EnemyController* enemy = Enemy(-3);
  w.Steps(1);
  struct Case {
    const char* component;
    const char* method;
    engine::BtStatus status;
    const char* warning;  // null: none
  };
  const Case cases[] = {
      {"EnemyController", "SelectAfterAttackTactic", engine::BtStatus::Success, nullptr},
      {"EnemyController", "Destroy", engine::BtStatus::Failure, "Unable to invoke method Destroy on component EnemyController"},
      {"Transform", "SetParent", engine::BtStatus::Failure, "Unable to invoke - type is null"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"variables":[{"name":"Unit","type":"EnemyController"}],
        "root":{"task":"EnemyInvokeMethod","unit":{"var":"Unit"},"componentName":")") +
                             c.component + R"(","methodName":")" + c.method + R"("}})";
    auto tree = library.Build(*engine::ParseJson(text), "invoke.json");
    ASSERT_TRUE(tree);
    tree->SetVariableValue("Unit", engine::Ref<engine::Object>(enemy));
    const float before = enemy->NextAttackTime();
    w.log().Clear();
    EXPECT_EQ(tree->Tick(), c.status) << c.method;
    if (c.warning)
      EXPECT_TRUE(w.log().Contains(c.warning)) << c.method;
    else
      EXPECT_GT(enemy->NextAttackTime(), before);
  }
}

// The flow switches every enemy's AI off when the hero dies (nobody starts an attack on the
// body) and on again once his revive's flicker is over, when they come for him again.
TEST_F(EnemyFightTest, TheHerosDeathStopsEveryEnemyAndHisReviveSetsThemOnAgain) {
  std::vector<EnemyController*> enemies{Enemy(-2), Enemy(2)};
  w.Steps(1);
  hero->Health()->SetCurrentHp(0);
  hero->Death();
  w.Steps(60);  // a punch under way at the death ends
  const auto anyAttacking = [&] { return enemies[0]->HasRunningSkill() || enemies[1]->HasRunningSkill(); };
  for (EnemyController* e : enemies) EXPECT_FALSE(e->EnableAI());
  EXPECT_LT(RunUntil(anyAttacking, 3), 0) << "no attack on the body";
  hero->Revive();
  const float hp = hero->Health()->CurrentHp();
  w.Steps(110);  // the two seconds of the revive's flicker
  for (EnemyController* e : enemies) EXPECT_TRUE(e->EnableAI());
  EXPECT_GT(RunUntil([&] { return hero->Health()->CurrentHp() < hp; }), 0) << "they fight on";
}

// An enemy's navigation agent exists only where the scene has a navigation strip: none
// without one (asked again after every change of the scene), made once a strip is there.
TEST_F(EnemyFightTest, TheAgentComesWithANavigationStrip) {
  EnemyController* enemy = Enemy(-2);
  w.Steps(1);
  EXPECT_EQ(enemy->Agent(), nullptr);
  EXPECT_EQ(enemy->Agent(), nullptr);
  engine::GameObject* floor = w.engine().CreateGameObject("Strip");
  floor->AddComponent<engine::NavStrip>()->SetBounds(-10, 10, -1, 1);
  engine::NavMeshAgent* agent = enemy->Agent();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(enemy->Agent(), agent);
  EXPECT_EQ(enemy->ExistingAgent(), agent);
}
