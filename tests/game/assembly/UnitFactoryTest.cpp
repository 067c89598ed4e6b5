// The unit factory: presets become units with their stats, chains, skills, skin and place.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/SimpleBlobShadow.h"
#include "game/assembly/UnitFactory.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;

namespace {

// Builds units from presets through a UnitFactory component and checks what each one arrives with,
// from its chains and skills to its skin, scale and carried-over attack power. SetUp loads both
// presets anew for each test, so a test can change its own copy before calling CreateUnit. The hub
// is then read through Hub, and errors through the world's log. The attack power kept between
// heroes is static, so the fixture clears it on both sides of a test.
class UnitFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    // A static value outlives the world, so a hero made by an earlier test could otherwise hand
    // its power to this one.
    PlayerController::storedAttackPower = 0;
    factory = w.engine().CreateGameObject("UnitFactory")->AddComponent<UnitFactory>();
    hero = UnitPreset::Load("../../config/playerUnit");
    enemy = UnitPreset::Load("melee_enemy");
  }
  void TearDown() override { PlayerController::storedAttackPower = 0; }
  // Units give out their hub through an interface; the cast reaches the concrete manager and
  // yields null if the hub is of another type.
  static CombatManager* Hub(AbstractUnit* unit) { return dynamic_cast<CombatManager*>(unit->Combat()); }

  combat_test::CombatTestWorld w;
  UnitFactory* factory = nullptr;
  UnitPreset hero;
  UnitPreset enemy;
};

TEST_F(UnitFactoryTest, TheHeroAndTheEnemyComeWithTheirHubChainsSkillsAndSkins) {
  std::vector<AbstractUnit*> spawned;
  // Records the units in the order they are announced, so the comparison below checks both that
  // each is announced once and that the hero comes first.
  auto token = UnitFactory::SpawnUnit.Add([&](AbstractUnit* u) { spawned.push_back(u); });
  AbstractUnit* h = factory->CreateUnit(hero, {2, 0, 0}, false);
  AbstractUnit* e = factory->CreateUnit(enemy, {-2, 0, 0}, true);
  // Removed before the first ASSERT, which returns from the test on failure and would leave the
  // static event holding a reference to a dead vector.
  UnitFactory::SpawnUnit.Remove(token);
  ASSERT_NE(h, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(spawned, (std::vector<AbstractUnit*>{h, e}));
  // The enemy was created last, so this also shows that making an enemy does not replace the
  // remembered player.
  EXPECT_EQ(factory->PlayerInstance(), h);

  EXPECT_EQ(h->unitType, UnitType::Player);
  EXPECT_EQ(e->unitType, UnitType::Enemy);
  EXPECT_NE(dynamic_cast<PlayerController*>(h), nullptr);
  EXPECT_FLOAT_EQ(h->transform().position().x, 2);
  EXPECT_FLOAT_EQ(e->transform().position().x, -2);

  EXPECT_EQ(Hub(h)->DamageSender()->SenderNames().size(), 11u) << "the hero's chain has the attack-power award";
  EXPECT_EQ(Hub(e)->DamageSender()->SenderNames().size(), 10u);
  EXPECT_EQ(Hub(h)->DamageHandler()->HandlersNames().size(), 17u);
  ASSERT_NE(Hub(h)->ActiveSkills(), nullptr);
  // The preset's loadout: the grounded attack, the ultimate, the quick shots, the poison potion,
  // the taunt, the weapon interaction and the melee combo.
  std::vector<std::string> families;
  for (IActiveSkill* skill : Hub(h)->ActiveSkills()->AllSkills()) families.push_back(skill->Family());
  // The order is compared too: Attack stands at both ends, first for the grounded attack and last
  // for the melee combo.
  EXPECT_EQ(families, (std::vector<std::string>{"Attack", "Ultimate", "Shoot", "Throw", "Taunt", "Interaction", "Attack"}));
  EXPECT_NE(Hub(h)->SkillTaskManager(), nullptr);
  ASSERT_NE(Hub(e)->ActiveSkills(), nullptr);
  EXPECT_EQ(Hub(e)->ActiveSkills()->AllSkills().size(), 1u);

  for (AbstractUnit* u : {h, e}) {
    ASSERT_NE(u->UnitAnimator(), nullptr);
    EXPECT_NE(u->Shadow()->FollowBone.Get(), nullptr) << "the shadow follows the skin's hips";
    EXPECT_GT(u->Health()->MaxHp(), 0);
  }
  EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
}

TEST_F(UnitFactoryTest, AHeroStartsWithTheAttackPowerThePreviousHeroHadAtItsLastChange) {
  AbstractUnit* first = factory->CreateUnit(hero, {0, 0, 0}, false);
  // One frame lets the hero's Start run before its power is changed.
  w.Steps(1);
  first->StatsManager()->Resources->ResourceOperations().Set(UnitResourcesList::attackPower, 40);
  w.Steps(1);
  // Read while the first hero is still alive: the value is stored when the resource changes, not
  // when the unit is destroyed.
  EXPECT_EQ(PlayerController::storedAttackPower, 40);
  w.engine().Destroy(&first->gameObject());
  // Destruction takes effect over a frame, so the first hero is gone before the second is created.
  w.Steps(1);
  AbstractUnit* second = factory->CreateUnit(hero, {0, 0, 0}, false);
  // No frame is stepped after CreateUnit, so the power must already be in place when the call
  // returns.
  EXPECT_EQ(second->StatsManager()->Resources->Amount(UnitResourcesList::attackPower), 40);
  AbstractUnit* bot = factory->CreateUnit(enemy, {-3, 0, 0}, true);
  // The stored 40 belongs to heroes alone; an enemy made while it is still stored starts from 0.
  EXPECT_EQ(bot->StatsManager()->Resources->Amount(UnitResourcesList::attackPower), 0);
}

TEST_F(UnitFactoryTest, AnArmedUnitThatLosesItsWeaponTakesBackItsPresetsStyles) {
  game::WeaponTemplates::Register(w.engine());
  game::WeaponsDatabase weapons;
  ASSERT_TRUE(weapons.LoadFile(game::WeaponsDatabase::DefaultContentPath()));
  ASSERT_NE(weapons.Find("pistol"), nullptr);
  enemy.weapons = {*weapons.Find("pistol")};
  // Three different values, so a style restored into the wrong animator field would show.
  enemy.idleStyle = 2;
  enemy.idleSpecial = 3;
  enemy.moveStyle = 1;
  AbstractUnit* e = factory->CreateUnit(enemy, {-3, 0, 0}, true);
  ASSERT_NE(e, nullptr);
  auto* manager = e->gameObject().GetComponent<game::WeaponsManager>();
  // Without this the style checks could pass on a unit that never held the weapon and so never had
  // its styles changed.
  ASSERT_TRUE(manager && manager->IsEquipped());
  manager->Drop(true, {});
  ASSERT_FALSE(manager->IsEquipped());
  AbstractUnitAnimator* animator = e->UnitAnimator();
  EXPECT_EQ(animator->idle, 2);
  EXPECT_EQ(animator->idleSpecial, 3);
  EXPECT_EQ(animator->move, 1);
}

TEST_F(UnitFactoryTest, SkinSizeAddsToAUnitScale) {
  // The size is an addition to the scale: 1 + 0.2 gives 1.2, where multiplying would give 0.2.
  hero.skinSize = engine::Vector3(0.2f, 0.2f, 0.2f);
  AbstractUnit* h = factory->CreateUnit(hero, {0, 0, 0}, false);
  const engine::Vector3 scale = h->transform().localScale();
  EXPECT_FLOAT_EQ(scale.x, 1.2f);
  EXPECT_FLOAT_EQ(scale.y, 1.2f);
  EXPECT_FLOAT_EQ(scale.z, 1.2f);
}

// The skin replaces the template's animator after the hub is built: the new animator must
// be the one that hears the reactions, so a reaction ends its special idle.
TEST_F(UnitFactoryTest, TheSkinsAnimatorHearsTheUnitsReactions) {
  hero.idleSpecial = 1;
  AbstractUnit* h = factory->CreateUnit(hero, {0, 0, 0}, false);
  AbstractUnitAnimator* animator = h->UnitAnimator();
  ASSERT_NE(animator, nullptr);
  w.Steps(125);  // 2.5 s of quiet: the special idle plays
  ASSERT_TRUE(animator->IsSpecialIdlePlaying());
  ASSERT_EQ(animator->Anim()->GetInteger("IdleStyle"), 1);

  // Raised by hand rather than through a hit, so only the animator's subscription is tested. No
  // frame follows, so the special idle must end inside the call.
  Hub(h)->ReactionManager()->ReactionSwitchState().Raise(ReactionType::Hit, SkillStatus::Running);
  EXPECT_FALSE(animator->IsSpecialIdlePlaying());
  EXPECT_EQ(animator->Anim()->GetInteger("IdleStyle"), 0);
}

TEST_F(UnitFactoryTest, AMissingTemplateGivesNoUnitAndSaysWhich) {
  // Only the template name is spoilt; the rest of the preset stays valid, so the null result and
  // the logged name come from the template look-up.
  enemy.objectTemplate = "NoSuchUnit";
  EXPECT_EQ(factory->CreateUnit(enemy, {0, 0, 0}, true), nullptr);
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "UnitFactory: NoSuchUnit template is not set"));
}

TEST_F(UnitFactoryTest, ABadPresetFileLogsAndGivesDefaults) {
  // Load returns a preset by value, so a failed load cannot be seen as null; it shows in the log
  // and in the empty skill list.
  const UnitPreset missing = UnitPreset::Load("no_such_preset");
  EXPECT_TRUE(missing.skills.activeSkills.empty());
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "no_such_preset"));
}

}  // namespace
