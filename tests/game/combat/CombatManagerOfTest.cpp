// Finding a unit's combat hub with a kept answer: it answers as the plain look-up does while
// the hub stays, and looks again once the hub goes or the handle was kept for another unit.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

TEST(CombatManagerOfTest, AKeptHubFollowsThePlainLookUp) {
  combat_test::CombatTestWorld w;
  w.Stage();
  auto* hero = w.Hero();
  auto* dummy = w.Enemy();
  w.Steps(1);
  engine::Ref<game::CombatManager> kept;
  EXPECT_EQ(game::CombatManager::Of(nullptr, kept), nullptr);
  EXPECT_EQ(game::CombatManager::Of(hero, kept), game::CombatManager::Of(hero));
  // Kept for the hero, asked for the dummy: the dummy's own hub.
  EXPECT_EQ(game::CombatManager::Of(dummy, kept), game::CombatManager::Of(dummy));
  ASSERT_NE(game::CombatManager::Of(dummy, kept), game::CombatManager::Of(hero));

  // A hub marked for destruction is no answer any more, before and after it is freed.
  w.engine().Destroy(game::CombatManager::Of(dummy));
  EXPECT_EQ(game::CombatManager::Of(dummy, kept), nullptr);
  w.Steps(1);
  EXPECT_EQ(game::CombatManager::Of(dummy, kept), nullptr);
  // A new hub on the same unit is found.
  auto* added = dummy->gameObject().AddComponent<game::EnemyCombatManager>();
  EXPECT_EQ(game::CombatManager::Of(dummy, kept), added);
}

}  // namespace
