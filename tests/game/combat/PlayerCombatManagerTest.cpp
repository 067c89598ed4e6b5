// The hero's hub: blocking from the "Defend" action, and the skill buttons by family.

#include <gtest/gtest.h>

#include "game/combat/PlayerCombatManager.h"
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
