// The ranged enemy and the boss from their shipped presets: the gunner shoots the hero from a
// distance, a shell the hero dodged bursts where he stood, hitting each unit there once; the
// boss takes up its gun below half its health.

#include <gtest/gtest.h>

#include <map>

#include "game/combat/CombatManager.h"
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
  const float hp = hero->Health()->CurrentHp();
  float nearest = 100;
  const float firstHit = RunUntil([&] {
    nearest = std::min(nearest, gunner->Distance());
    return hero->Health()->CurrentHp() < hp;
  });
  ASSERT_GT(firstHit, 0) << "a shell reached the hero";
  EXPECT_GE(log.shells, 1);
  EXPECT_EQ(log.hits[hero], 1);
  EXPECT_GE(nearest, 2.5f) << "it shot from where it stood, not up close";
}

TEST_F(EnemyFightTest, ADodgedShellBurstsWhereTheHeroStoodAndHitsEachUnitThereOnce) {
  ShotLog log;
  EnemyController* gunner = Enemy(-5, 0, "ranged_enemy");
  UnitStatsManager* stats = hero->StatsManager();
  // The hero dodges (is invulnerable) while the gunner aims and fires, then stands half a
  // step aside, off the shell's line but inside its burst.
  stats->ChangeableStats.AddStat(Stat(StatsUtility::INVULNERABLE, 1));
  ASSERT_GT(RunUntil([&] { return log.shells > 0; }), 0);
  stats->ChangeableStats.defaultStats.UpdateStat(StatsUtility::INVULNERABLE, 0);
  hero->transform().setPosition(hero->transform().position() + engine::Vector3(0, 0, 0.8f));
  gunner->EnableAI(false);  // this use ends; no new one starts
  const float hp = hero->Health()->CurrentHp();
  w.Steps(150);
  EXPECT_GE(log.shells, 1);
  EXPECT_EQ(log.hits[hero], log.shells) << "every dodged shell burst on the spot, one hit each";
  EXPECT_LT(hero->Health()->CurrentHp(), hp);
  EXPECT_EQ(log.hits[gunner], 0) << "an enemy's shell passes enemies";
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
