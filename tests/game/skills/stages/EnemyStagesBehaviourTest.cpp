// A real boss (content/units/presets/boss_enemy.json) and its stage passive: every stage it
// enters gives it its own behaviour again; a weapon with settings brings the behaviour of its
// botSettings preset and the skills content lists for it, and takes both back when dropped.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/assembly/UnitFactory.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/assembly/UnitPreset.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/enemies/EnemyController.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

using namespace game;

// Follows a boss's behaviour and skill list as they are changed by hand, by a stage and by the
// weapon it holds. The fixture sets up a stage, an armed hero and a boss made by the factory, and
// keeps the boss's first behaviour in ownTree, which the tests compare later settings with.
// HasSkill searches the boss's current skill list, so its answer changes as skills join and leave.
// The last test needs no world: it loads a weapons file and checks how a weapon's listed skills
// are stored.
struct EnemyStagesFixture : ::testing::Test {
  combat_test::CombatTestWorld w;
  EnemyController* boss = nullptr;
  WeaponsManager* weapons = nullptr;
  WeaponsDatabase database;
  std::string ownTree;

  EnemyStagesFixture() {
    w.Stage();
    WeaponTemplates::Register(w.engine());
    PlayerController* hero = w.Hero();
    combat_test::CombatTestWorld::Arm(hero);
    auto* factory = w.engine().CreateGameObject("Factory")->AddComponent<UnitFactory>();
    boss = dynamic_cast<EnemyController*>(factory->CreateUnit(UnitPreset::Load("boss_enemy"), {-4, 0, 0}, true));
    boss->UnitTarget(hero);
    // With the AI off, the behaviour changes the tests look for come from their own calls and the
    // stage passive, not from the boss's decisions.
    boss->EnableAI(false);
    weapons = boss->gameObject().GetComponent<WeaponsManager>();
    database.LoadFile(WeaponsDatabase::DefaultContentPath());
    ownTree = boss->Settings().behaviour;
    w.Steps(2);
  }
  bool HasSkill(SkillType type) {
    // Null entries in the list are skipped.
    for (IActiveSkill* s : combat_test::CombatTestWorld::Hub(boss)->ActiveSkills()->AllSkills())
      if (s && s->Type() == type) return true;
    return false;
  }
};

}  // namespace

TEST_F(EnemyStagesFixture, EveryStageEnteredBringsBackTheEnemysOwnBehaviour) {
  ASSERT_NE(boss, nullptr);
  ASSERT_FALSE(ownTree.empty());
  EnemyBehaviourSettings other = UnitPreset::Load("ranged_enemy").behaviour;
  // If both behaviours were equal, the wait below would end at once and prove nothing.
  ASSERT_NE(other.behaviour, ownTree);
  boss->SetSettings(&other);
  // Dropping to 40% of full health is what brings on the second stage.
  boss->Health()->SetCurrentHp(boss->Health()->MaxHp() * 0.4f);
  // Steps until the boss's own behaviour is back, for at most 200 frames; if it never returns, the
  // check below fails instead of the test hanging.
  for (int i = 0; i < 200 && boss->Settings().behaviour != ownTree; ++i) w.Steps(1);
  EXPECT_EQ(boss->Settings().behaviour, ownTree) << "the second stage re-applies the boss's behaviour";
  EXPECT_TRUE(HasSkill(SkillType::Shoot)) << "and brings its skills";
  ASSERT_TRUE(HasSkill(SkillType::FlameStrike));

  // With a gun in hand (one that leaves the stages alone) the volley is ready.
  WeaponPreset gun = *database.Find("pistol");
  // Changed on a local copy, so the preset held by the database keeps its value.
  gun.UseWeaponSettings = false;
  weapons->EquipWeapon(&gun);
  // Left points toward positive x, and the boss was created at x -4.
  boss->Movement()->SetDirection(DIRECTION::Left);  // facing the hero
  bool ready = false;
  // ready stays false when the skill is missing as well as when it is unavailable, so one check
  // covers both.
  for (IActiveSkill* s : combat_test::CombatTestWorld::Hub(boss)->ActiveSkills()->AllSkills())
    if (s && s->Type() == SkillType::FlameStrike) ready = s->IsAvailable();
  EXPECT_TRUE(ready);
}

TEST_F(EnemyStagesFixture, AWeaponsBotSettingsAndListedSkillsLastWhileItIsHeld) {
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(database.Find("pistol"), nullptr);
  WeaponPreset gun = *database.Find("pistol");
  gun.UseWeaponSettings = true;
  gun.settingsForUnit.botSettings = "ranged_enemy";
  // The first entry is usable and the second names an unknown skill, to show that one bad entry
  // does not cost the weapon its good ones.
  gun.settingsForUnit.ActiveSkillContainersJson = engine::Json::parse(
      R"([{"skillModel": "enemy_flame_strike", "cooldown": 8, "breakPriority": 1, "globalAttackPriority": 2},
          {"skillModel": "no_such_skill"}])");
  // Becomes the front part of the logged error, followed by the path inside the list; index [1] in
  // the check below is "no_such_skill".
  gun.settingsForUnit.ActiveSkillContainersSource = "weapons.json: objectsList[0].settingsForUnit";

  weapons->EquipWeapon(&gun);
  EXPECT_EQ(boss->Settings().behaviour, UnitPreset::Load("ranged_enemy").behaviour.behaviour);
  EXPECT_TRUE(HasSkill(SkillType::FlameStrike)) << "the listed skill joins";
  EXPECT_EQ(w.log().Count(engine::LogType::Error, "objectsList[0].settingsForUnit: $.ActiveSkillContainers[1]"), 1)
      << "the bad entry is logged where it stands and left out";

  weapons->DropCurrentWeapon(false, engine::Vector3());
  EXPECT_EQ(boss->Settings().behaviour, ownTree) << "dropped, the boss fights its own way again";
  // Health is left alone in this test, so the second stage does not bring a flame strike of its
  // own and the one seen above can only be the weapon's.
  EXPECT_FALSE(HasSkill(SkillType::FlameStrike)) << "and the weapon's skill leaves";

  // A preset name that cannot be read keeps the behaviour as it is.
  gun.settingsForUnit.botSettings = "no_such_preset";
  // With no skills listed, the unreadable preset name is the one thing this second equip tries
  // out.
  gun.settingsForUnit.ActiveSkillContainersJson = nullptr;
  weapons->EquipWeapon(&gun);
  EXPECT_EQ(boss->Settings().behaviour, ownTree);
}

TEST(WeaponsContentTest, AWeaponsListedSkillsAreKeptAsWrittenWithTheirPlace) {
  const std::string path = ::testing::TempDir() + "weapons_with_skills.json";
  {
    // The inner block closes the stream, and so flushes it, before LoadFile opens the same path.
    std::ofstream file(path);
    file << R"({"objectsList": [
      {"SecretUniqueKey": "b1", "name": "bat", "type": 1, "equipType": 4},
      {"SecretUniqueKey": "l1", "name": "launcher", "type": 2, "equipType": 2, "UseWeaponSettings": true,
       "settingsForUnit": {"botSettings": "ranged_enemy",
                           "ActiveSkillContainers": [{"skillModel": "enemy_flame_strike", "cooldown": 8}]}}]})";
  }
  WeaponsDatabase database;
  ASSERT_TRUE(database.LoadFile(path));
  const WeaponPreset* bat = database.Find("bat");
  const WeaponPreset* launcher = database.Find("launcher");
  ASSERT_TRUE(bat && launcher);
  // The bat has no settingsForUnit at all, which leaves the JSON null rather than an empty array.
  EXPECT_TRUE(bat->settingsForUnit.ActiveSkillContainersJson.is_null());
  EXPECT_EQ(launcher->settingsForUnit.botSettings, "ranged_enemy");
  ASSERT_TRUE(launcher->settingsForUnit.ActiveSkillContainersJson.is_array());
  EXPECT_EQ(launcher->settingsForUnit.ActiveSkillContainersJson[0]["skillModel"], "enemy_flame_strike");
  // The launcher is the second object, hence index 1. This is the same form of source text that
  // the test above sets by hand.
  EXPECT_EQ(launcher->settingsForUnit.ActiveSkillContainersSource, path + ": objectsList[1].settingsForUnit");
}
