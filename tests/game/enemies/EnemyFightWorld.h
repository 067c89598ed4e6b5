/*
 * Stages a fight with an armed hero and a unit factory before each test, then lets the test spawn
 * enemies that already target the hero and step frames until a condition holds. The attacker cap
 * is static, so it is set to 3 both before and after a test, and a changed value cannot leak into
 * the next one. SetUp has to run before an enemy is made, since the hero and factory pointers are
 * null until then.
 */
#pragma once
// Enemies made by the unit factory from a preset (the melee one unless told), aimed at the
// test hero of the combat test world: the fixture of the enemy tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/enemies/EnemyController.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace enemy_test {

using namespace game;
using combat_test::CombatTestWorld;

class EnemyFightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero();
    CombatTestWorld::Arm(hero);
    factory = w.engine().CreateGameObject("Factory")->AddComponent<UnitFactory>();
    EnemyManager::MaxAttackers = 3;
  }
  void TearDown() override { EnemyManager::MaxAttackers = 3; }

  EnemyController* Enemy(float x, float z = 0, const std::string& preset = "melee_enemy") {
    auto* enemy = dynamic_cast<EnemyController*>(factory->CreateUnit(UnitPreset::Load(preset), {x, 0, z}, true));
    EXPECT_TRUE(enemy);
    if (enemy) enemy->UnitTarget(hero);
    return enemy;
  }
  // Steps before it checks, so a condition that already holds still costs one frame. The result is
  // the game time after the step that met it, or -1 on a timeout, which callers tell apart by its
  // sign.
  float RunUntil(const std::function<bool()>& done, float maxSeconds = 10) {
    const float end = engine::Time::time() + maxSeconds;
    while (engine::Time::time() < end) {
      w.Steps(1);
      if (done()) return engine::Time::time();
    }
    return -1;
  }
  static bool Dead(EnemyController* e) { return e->StatsManager()->IsDead(); }
  // This requests the death rather than carrying it out, so the enemy can still be alive on
  // return; wait for Dead with RunUntil.
  static void Kill(EnemyController* e) {
    e->Health()->SetCurrentHp(0);
    e->RequestDeath();
  }

  CombatTestWorld w;
  PlayerController* hero = nullptr;
  UnitFactory* factory = nullptr;
};


}  // namespace enemy_test
