// The ranged enemy and the boss from their shipped presets: the gunner, pistol in hand, shoots
// the hero from a distance and loses the pistol to the hero's hook; the boss holds on to its
// revolver and fires it below half its health.

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "game/combat/CombatManager.h"
#include "game/combat/CombatRolls.h"
#include "game/combat/DamageCatalogue.h"
#include "game/combat/UnitReactionManager.h"
#include "game/combat/weapons/WeaponController.h"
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

TEST_F(EnemyFightTest, TheBossFiresItsRevolverBelowHalfItsHealth) {
  EnemyController* boss = Enemy(-4, 0, "boss_enemy");
  w.Steps(1);
  ASSERT_TRUE(boss->isBoss);
  auto* weapons = boss->gameObject().GetComponent<WeaponsManager>();
  ASSERT_TRUE(weapons->IsEquipped()) << "the revolver is in its hand from the start";
  EXPECT_EQ(weapons->CurrentWeapon()->Preset().name, "revolver");
  const auto shoots = [&] {
    for (IActiveSkill* s : CombatTestWorld::Hub(boss)->ActiveSkills()->AllSkills())
      if (s && s->Type() == SkillType::Shoot) return true;
    return false;
  };
  EXPECT_FALSE(shoots()) << "above half its health it only punches";
  boss->Health()->SetCurrentHp(boss->Health()->MaxHp() * 0.4f);
  EXPECT_GT(RunUntil(shoots, 5), 0) << "the second stage brings the gun attack";

  // The revolver leaves the stage alone, so the stage's gun attack fires it at the hero.
  int bossShots = 0;
  const engine::EventToken shot =
      WeaponController::ShotFired.Add([&](const WeaponController& weapon, const Projectile& projectile) {
        if (&weapon == weapons->CurrentWeapon() && projectile.Damage()->Inflictor() == boss) ++bossShots;
      });
  ShotLog log;
  RunUntil([&] { return log.hits[hero] > 0; }, 20);
  WeaponController::ShotFired.Remove(shot);
  EXPECT_GE(bossShots, 1);
  EXPECT_GE(log.hits[hero], 1) << "a shot reached the hero";
}

// The hero's hook carries a queued drop of the victim's weapon before its flinch: the
// Gunner's pistol flies loose, the Warlord keeps his revolver; both flinch.
TEST_F(EnemyFightTest, TheHerosHookKnocksAGunLooseFromAHandThatMayLoseIt) {
  const DamageObject* hook = DamageCatalogue::Default().Get("hero_hook");
  ASSERT_NE(hook, nullptr);
  struct Row {
    const char* preset;
    bool knockedLoose;
  };
  for (const Row row : {Row{"ranged_enemy", true}, Row{"boss_enemy", false}}) {
    SCOPED_TRACE(row.preset);
    EnemyController* enemy = Enemy(-1, 0, row.preset);
    enemy->EnableAI(false);
    w.Steps(2);
    auto* weapons = enemy->gameObject().GetComponent<WeaponsManager>();
    ASSERT_TRUE(weapons->IsEquipped());
    bool flinched = false;
    const engine::EventToken token = UnitReactionManager::ReactionStarted.Add([&](AbstractUnit* unit, ReactionType type) {
      if (unit == enemy && type == ReactionType::Hit) flinched = true;
    });
    CombatRolls::Script(std::deque<int>(8, 99));  // no evade, no block
    enemy->TakeHit(CombatTestWorld::From(hero, *hook));
    w.Steps(30);
    UnitReactionManager::ReactionStarted.Remove(token);
    CombatRolls::ClearScript();
    EXPECT_EQ(weapons->IsEquipped(), !row.knockedLoose);
    EXPECT_EQ(weapons->LastDroppedWeapon() != nullptr, row.knockedLoose);
    EXPECT_TRUE(flinched) << "the flinch follows the drop";
    Kill(enemy);
    w.Steps(100);
  }
}
