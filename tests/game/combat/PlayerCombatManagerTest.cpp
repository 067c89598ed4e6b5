// The hero's hub: blocking from the "Defend" action, and the skill buttons by family.

#include <gtest/gtest.h>

#include "game/assembly/DummyEnemy.h"
#include "game/combat/PlayerCombatManager.h"
#include "game/units/HealthSystem.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/InputManager.h"
#include "game/units/InputStates.h"
#include "game/units/UnitState.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;

namespace {

TEST(PlayerCombatManagerTest, TheHeroBlocksWhileDefendIsPressedOrHeld) {
  combat_test::CombatTestWorld w;
  w.Stage();
  auto* input = w.engine().CreateGameObject("InputManager")->AddComponent<InputManager>();
  PlayerController* hero = w.Hero();
  w.Steps(5);
  InputStates* states = input->States();
  ASSERT_NE(states, nullptr);

  states->Press(InputManager::DEFEND);
  EXPECT_EQ(hero->State()->State(), UNITSTATE::DEFEND);
  w.Steps(20);
  states->Press(InputManager::DEFEND);  // now a hold
  EXPECT_EQ(hero->State()->State(), UNITSTATE::DEFEND);
  states->Release(InputManager::DEFEND);
  EXPECT_EQ(hero->State()->State(), UNITSTATE::IDLE);

  // Disabled, the hub no longer listens.
  w.Hub(hero)->setEnabled(false);
  states->Press(InputManager::DEFEND);
  EXPECT_EQ(hero->State()->State(), UNITSTATE::IDLE);
}

}  // namespace

// A downed enemy for the grounded attack is one lying where a ground hit reaches it
// (KNOCKDOWNGROUNDED), faced and within "groundedAttackRange". One that has just landed from
// a knockdown (GROUNDHIT) or is still flying (KNOCKDOWN) takes no hit at all, so it is not
// offered: a stomp on it would hit nothing.
TEST(PlayerCombatManagerTest, ANearbyDownedEnemyIsOneAGroundHitReaches) {
  struct Case {
    const char* what;
    UNITSTATE state;
    float ahead;  // times the range, along the hero's facing (negative: behind)
    bool down;
  };
  const Case cases[] = {
      {"lying, within reach", UNITSTATE::KNOCKDOWNGROUNDED, 0.8f, true},
      {"lying, at the range", UNITSTATE::KNOCKDOWNGROUNDED, 1.0f, true},
      {"lying, beyond reach", UNITSTATE::KNOCKDOWNGROUNDED, 1.3f, false},
      {"lying, behind", UNITSTATE::KNOCKDOWNGROUNDED, -0.8f, false},
      {"just landed", UNITSTATE::GROUNDHIT, 0.8f, false},
      {"still flying", UNITSTATE::KNOCKDOWN, 0.8f, false},
      {"standing", UNITSTATE::IDLE, 0.8f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    combat_test::CombatTestWorld w;
    w.Stage();
    PlayerController* hero = w.Hero();  // facing Right: toward -x
    combat_test::CombatTestWorld::Arm(hero);
    const float range = hero->StatsManager()->StaticStats.GetStat(StaticStatsUtility::GROUNDED_ATTACK_RANGE);
    ASSERT_GT(range, 0);
    DummyEnemy* enemy = w.Enemy({-range * c.ahead, 0, 0});
    combat_test::CombatTestWorld::Arm(enemy);
    w.Steps(2);
    enemy->State()->State(c.state);
    EXPECT_EQ(w.Hub(hero)->IsNearbyEnemyDown(), c.down);

    // The same enemy and a ground hit: it lands exactly where the answer is yes.
    DamageObject stomp = combat_test::CombatTestWorld::StandardHit();
    stomp.data.isGroundAttack = true;
    const float hp = enemy->Health()->CurrentHp();
    enemy->TakeHit(combat_test::CombatTestWorld::From(hero, stomp));
    if (c.state != UNITSTATE::IDLE && c.ahead > 0 && c.ahead <= 1) {
      EXPECT_EQ(enemy->Health()->CurrentHp() < hp, c.down) << "a ground hit reaches it exactly when it is offered";
    }
  }
}
