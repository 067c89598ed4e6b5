// The ranged enemy and the boss from their shipped presets: the gunner, pistol in hand, shoots
// the hero from a distance; the boss takes up its gun skill below half its health.

#include <gtest/gtest.h>

#include <map>

#include "game/combat/CombatManager.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/combat/weapons/Projectile.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/StatsUtility.h"
#include "tests/game/enemies/EnemyFightWorld.h"

using namespace game;
using combat_test::CombatTestWorld;
using enemy_test::EnemyFightTest;

namespace {

// Counts the shells fired and the hits they gave, per unit.
struct ShotLog {
  ShotLog() {
    fired = Projectile::Launched.Add([this](Projectile*) { ++shells; });
    hit = Projectile::UnitHit.Add([this](AbstractUnit* u) { ++hits[u]; });
  }
  ~ShotLog() {
    Projectile::Launched.Remove(fired);
    Projectile::UnitHit.Remove(hit);
  }
  int shells = 0;
  std::map<AbstractUnit*, int> hits;
  engine::EventToken fired = 0, hit = 0;
};

}  // namespace

TEST_F(EnemyFightTest, TheRangedEnemyShootsTheHeroFromADistance) {
  ShotLog log;
  EnemyController* gunner = Enemy(-6, 0, "ranged_enemy");
  WeaponsDatabase weapons;
  ASSERT_TRUE(weapons.LoadFile(WeaponsDatabase::DefaultContentPath()));
  gunner->gameObject().GetComponent<WeaponsManager>()->EquipWeapon(weapons.Find("pistol"));
  const float hp = hero->Health()->CurrentHp();
  float nearest = 100;
  const float firstHit = RunUntil([&] {
    nearest = std::min(nearest, gunner->Distance());
    return hero->Health()->CurrentHp() < hp;
  });
  ASSERT_GT(firstHit, 0) << "a shell reached the hero";
  EXPECT_GE(log.shells, 1);
  EXPECT_GE(log.hits[hero], 1);
  EXPECT_GE(nearest, 2.5f) << "it shot from where it stood, not up close";
}

TEST_F(EnemyFightTest, TheBossTakesUpItsGunBelowHalfItsHealth) {
  EnemyController* boss = Enemy(-4, 0, "boss_enemy");
  w.Steps(1);
  ASSERT_TRUE(boss->isBoss);
  const auto shoots = [&] {
    for (IActiveSkill* s : CombatTestWorld::Hub(boss)->ActiveSkills()->AllSkills())
      if (s && s->Type() == SkillType::Shoot) return true;
    return false;
  };
  EXPECT_FALSE(shoots()) << "above half its health it only punches";
  boss->EnableAI(false);
  boss->Health()->SetCurrentHp(boss->Health()->MaxHp() * 0.4f);
  EXPECT_GT(RunUntil(shoots, 5), 0) << "the second stage brings the gun";
}
