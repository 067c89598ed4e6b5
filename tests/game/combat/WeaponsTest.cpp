// Unit weapons: made in the hand by preset, dropped by a hit's reaction list and picked up
// again, guns shooting projectiles that hit units, the spread and the laser sight, and the
// content's weapons.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/reactions/DropWeaponReactionData.h"
#include "game/combat/weapons/GunUtility.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponLaser.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

using combat_test::CombatTestWorld;
using game::WeaponEquipType;

// A staged world with the hero at x 0 and a dummy at x -3, both prepared to hold weapons, plus the
// weapons read from the game's own content. Tests equip through a unit's manager, then look at the
// held weapon and at the unit's animator.
class WeaponsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    game::WeaponTemplates::Register(w.engine());
    hero = w.Hero();
    dummy = w.Enemy({-3, 0, 0});
    CombatTestWorld::Arm(hero);
    CombatTestWorld::Arm(dummy);
    w.Steps(1);
    // A fatal failure in SetUp() keeps gtest from running the test body, so tests can use what
    // Find() returns for the content's weapons without a check of their own.
    ASSERT_TRUE(weapons.LoadFile(game::WeaponsDatabase::DefaultContentPath()));
  }
  game::WeaponsManager* Weapons(game::AbstractUnit* unit) {
    return unit->gameObject().GetComponent<game::WeaponsManager>();
  }
  // Tells whose settings the animator has: 1 for the pistol, 2 for the bat, 0 with empty hands.
  int WeaponIndex(game::AbstractUnit* unit) {
    return unit->UnitAnimator()->Anim()->GetInteger(game::AbstractUnitAnimator::setWeaponTriggerIndex);
  }
  // A changed copy; the database keeps its own pistol. The two-handed template is a different
  // weapon from the left-hand one, so the mesh that appears shows which template was used.
  game::WeaponPreset Preset(WeaponEquipType equip) {
    game::WeaponPreset p = *weapons.Find("pistol");
    p.equipType = equip;
    p.weaponLeftHand = "pistol";
    p.weaponTwoHanded = "bat";
    return p;
  }

  CombatTestWorld w;
  game::WeaponsDatabase weapons;
  game::PlayerController* hero = nullptr;
  game::DummyEnemy* dummy = nullptr;
};

TEST_F(WeaponsTest, TheContentHasAGunAndAMeleeWeapon) {
  const game::WeaponPreset* pistol = weapons.Find("pistol");
  const game::WeaponPreset* bat = weapons.Find("bat");
  ASSERT_TRUE(pistol && bat);
  EXPECT_EQ(pistol->type, game::WeaponType::Range);
  EXPECT_EQ(pistol->projectile, "bullet");
  EXPECT_EQ(bat->type, game::WeaponType::Melee);
  EXPECT_EQ(bat->settingsForUnit.CounterAttackModels.size(), 1u);
  EXPECT_EQ(bat->settingsForUnit.CounterAttackModels[0].actions.action, game::CounterAttackActionType::Defence);
  EXPECT_EQ(std::string(weapons.GetCurrentObjectTag()), "playerWeapons");
  EXPECT_EQ(weapons.CurrentObject()->name, "pistol");
  EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
}

TEST_F(WeaponsTest, ABrokenWeaponsFileIsReportedWithItsPathAndLeavesNoWeapons) {
  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's file.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("sidebrawl_weapons_" + std::to_string(::getpid()) + ".json")).string();
  // The temporary stream is destroyed at the end of this statement, which writes out and closes
  // the file before LoadFile() reads it.
  std::ofstream(path) << R"({"objectsList": [{"name": "pistol", "type": "gun"}]})";
  w.log().Clear();
  EXPECT_FALSE(weapons.LoadFile(path));
  // SetUp() had already loaded the good content, so an empty list means that a failed load also
  // drops the weapons from before.
  EXPECT_TRUE(weapons.objectsList.empty());
  EXPECT_EQ(weapons.Find("pistol"), nullptr);
  // The message names the exact field, here the type of the first object, so whoever edits the
  // file can find the mistake.
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "$.objectsList[0].type"));
  std::filesystem::remove(path);
  // Nothing to equip: nothing happens.
  Weapons(hero)->EquipWeapon(weapons.Find("pistol"));
  EXPECT_FALSE(Weapons(hero)->IsEquipped());
}

TEST_F(WeaponsTest, TheEquipTypeChoosesTheTemplateAndTheHand) {
  struct Case {
    const char* name;
    int flags;
    const char* made;  // the weapon's mesh, "" for none
    game::HumanBodyBones hand;
    int animatorIndex;
  };
  // The flags are bits: 1 left, 2 right, 4 two-handed. 4 | 2 = 6 asks for two at once, and the
  // two-handed one wins: a single bat in the right hand and no pistol.
  const Case cases[] = {
      // (a combined type is not in the animator's list: index 0)
      {"two-handed and right: only the two-handed one", 4 | 2, "bat", game::HumanBodyBones::RightHand, 0},
      {"two-handed", 4, "bat", game::HumanBodyBones::RightHand, 2},
      {"left", 1, "pistol", game::HumanBodyBones::LeftHand, 1},
      {"right", 2, "pistol", game::HumanBodyBones::RightHand, 1},
  };
  game::WeaponsManager* manager = Weapons(hero);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (manager->IsEquipped()) manager->Drop(true, {});
    const game::WeaponPreset preset = Preset(static_cast<WeaponEquipType>(c.flags));
    manager->EquipWeapon(&preset);
    ASSERT_EQ(manager->Held().size(), 1u);
    game::WeaponController* weapon = manager->CurrentWeapon();
    EXPECT_EQ(weapon->gameObject().GetComponent<game::MeshRenderer>()->mesh, c.made);
    EXPECT_EQ(weapon->transform().parent(), hero->UnitAnimator()->GetBone(c.hand));
    EXPECT_EQ(weapon->gameObject().layer(), game::UnitUtils::WeaponLayer());
    EXPECT_TRUE(weapon->IsEquipped());
    // In the hand the weapon follows the bone it hangs on. A kinematic body isn't moved by forces
    // or gravity, so physics can't pull it away; dropping turns both settings round.
    EXPECT_FALSE(weapon->Collider()->enabled());
    EXPECT_TRUE(weapon->rigidBody->isKinematic);
    EXPECT_EQ(WeaponIndex(hero), c.animatorIndex);
  }
}

// Held weapons work as a stack. The unit's idle style shows it: 1 with the pistol, 2 with the bat
// on top, 1 again after the first drop and 0 once both are gone.
TEST_F(WeaponsTest, ASecondWeaponIsCurrentUntilDroppedThenTheFirstIsBackWithoutTheTrigger) {
  game::WeaponsManager* manager = Weapons(hero);
  std::vector<std::pair<game::WeaponController*, game::WeaponController*>> replaced;
  manager->ReplaceWeapon.Add([&replaced](game::WeaponController* made, game::WeaponController* previous) {
    replaced.emplace_back(made, previous);
  });
  manager->EquipWeapon(weapons.Find("pistol"));
  game::WeaponController* first = manager->CurrentWeapon();
  manager->EquipWeapon(weapons.Find("bat"));
  game::WeaponController* second = manager->CurrentWeapon();
  // The first weapon raises the event too, although it replaces nothing, so the pair for the bat
  // is at index 1.
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(replaced[1], std::make_pair(second, first));
  EXPECT_EQ(hero->UnitAnimator()->idle, 2) << "the bat's styles";
  w.Steps(1);  // the triggers are read by the animator

  // Without destroy, Drop() hands back the weapon as a loose object that lives on; with destroy,
  // as at the end of this test, it returns null.
  game::WeaponController* dropped = manager->Drop(false, {0, 2, 0});
  EXPECT_EQ(dropped, second);
  EXPECT_EQ(manager->CurrentWeapon(), first);
  EXPECT_EQ(WeaponIndex(hero), 1) << "the pistol's settings again";
  EXPECT_EQ(hero->UnitAnimator()->idle, 1);
  EXPECT_FALSE(second->IsEquipped());
  // Off the bone, on the default layer, with its collider on and its body no longer kinematic, the
  // weapon is an ordinary object that can fall and be found again.
  EXPECT_EQ(second->transform().parent(), nullptr);
  EXPECT_EQ(second->gameObject().layer(), game::UnitUtils::DefaultLayer());
  EXPECT_TRUE(second->Collider()->enabled());
  EXPECT_FALSE(second->rigidBody->isKinematic);
  EXPECT_EQ(manager->LastDroppedWeapon(), second);
  // The last one dropped with destroy: gone; the unit's own styles come back.
  EXPECT_EQ(manager->Drop(true, {}), nullptr);
  EXPECT_FALSE(manager->IsEquipped());
  EXPECT_EQ(hero->UnitAnimator()->idle, 0);
  EXPECT_EQ(WeaponIndex(hero), 0);
}

TEST_F(WeaponsTest, AHitKnocksTheWeaponAwayAndTheUnitPicksItUpAgain) {
  game::WeaponsManager* manager = Weapons(dummy);
  // The unit's stats have to allow the drop, or the reaction in the hit's list would leave the
  // pistol in the hand.
  dummy->StatsManager()->unitStats.CanDropWeapon = true;
  manager->EquipWeapon(weapons.Find("pistol"));
  ASSERT_TRUE(manager->IsEquipped());
  auto drop = std::make_shared<game::DropWeaponReactionData>();
  drop->DropForce = {2, 1, 0};
  game::DamageObject hit = CombatTestWorld::StandardHit();
  hit.reactions.reactions = {drop};
  dummy->transform().setPosition({-1.2f, 0, 0});
  dummy->TakeHit(CombatTestWorld::From(hero, hit));
  // The weapon leaves the hand within TakeHit(); no frame has been stepped yet.
  EXPECT_FALSE(manager->IsEquipped());
  game::WeaponController* loose = manager->LastDroppedWeapon();
  ASSERT_NE(loose, nullptr);
  // 60 frames are 1.2 s.
  w.Steps(60);  // it falls to the floor beside the unit
  EXPECT_NEAR(loose->transform().position().y, 0.075f, 0.1f);
  // The unit walks onto it: in reach.
  dummy->transform().setPosition({loose->transform().position().x, 0, 0});
  // Which weapons are in reach is brought up to date as frames pass, so the move needs a step
  // before WeaponsAround() is read.
  w.Steps(2);
  ASSERT_EQ(manager->WeaponsAround(), std::vector<game::WeaponController*>{loose});
  EXPECT_TRUE(manager->IsLastWeaponAround());
  // Picking up makes a new weapon in the hand from the loose one's preset and removes the loose
  // object. `loose` must not be dereferenced after this, which is why the name is read from
  // CurrentWeapon().
  manager->EquipWeapon(loose);
  w.Steps(1);
  EXPECT_TRUE(manager->IsEquipped());
  EXPECT_EQ(manager->CurrentWeapon()->Preset().name, "pistol");
  EXPECT_TRUE(manager->WeaponsAround().empty()) << "the loose object is gone";
  EXPECT_EQ(manager->LastDroppedWeapon(), nullptr);
}

TEST_F(WeaponsTest, ALooseWeaponThatCannotBeMadeInTheHandStaysLying) {
  game::WeaponsManager* manager = Weapons(dummy);
  manager->EquipWeapon(weapons.Find("pistol"));
  ASSERT_TRUE(manager->IsEquipped());
  game::WeaponController* loose = manager->Drop(false, {});
  ASSERT_NE(loose, nullptr);
  game::WeaponPreset handless = *weapons.Find("pistol");
  // Changed on a copy, then given to the loose weapon alone. With all three template names
  // cleared, there is nothing to make whichever hand the equip type picks.
  handless.weaponLeftHand = handless.weaponRightHand = handless.weaponTwoHanded = "";
  loose->SetPreset(handless);
  int picked = 0;
  // PickedUp is static and shared by all managers, so the handler counts pickups by this one
  // alone. It holds references to locals of this test and therefore has to be removed before the
  // test ends.
  const engine::EventToken token = game::WeaponsManager::PickedUp.Add([&](const game::WeaponsManager& by) {
    if (&by == manager) ++picked;
  });
  manager->EquipWeapon(loose);
  game::WeaponsManager::PickedUp.Remove(token);
  w.Steps(1);
  EXPECT_FALSE(manager->IsEquipped());
  EXPECT_EQ(picked, 0);
  // After a pickup that works this is null; here it must still point to the weapon.
  EXPECT_EQ(manager->LastDroppedWeapon(), loose) << "still lying, still the one to go back for";
  EXPECT_TRUE(loose->gameObject().activeSelf());
}

TEST_F(WeaponsTest, AGunsShotFliesAndHitsTheUnitInItsWay) {
  // The dummy holds the pistol and faces the hero at x 0.
  game::WeaponsManager* manager = Weapons(dummy);
  manager->EquipWeapon(weapons.Find("pistol"));
  // The cast gives null for a weapon that isn't a gun, so the check below also proves that the
  // pistol was made as one.
  auto* gun = dynamic_cast<game::GunWeapon*>(manager->CurrentWeapon());
  ASSERT_NE(gun, nullptr);
  w.Steps(1);
  const float before = hero->Health()->CurrentHp();
  // Aims 1.2 above the hero's position, at the body and not at the floor it stands on.
  gun->Aim(hero->transform().position() + engine::Vector3(0, 1.2f, 0));
  EXPECT_TRUE(gun->EnableLaser());
  game::DamageObject shot = CombatTestWorld::StandardHit();
  shot.data.damage = 7;
  game::Projectile* projectile = gun->Shoot("bullet", CombatTestWorld::From(dummy, shot), game::WeaponController::ForwardMovement(20, 0, nullptr), 0, 10);
  ASSERT_NE(projectile, nullptr);
  EXPECT_TRUE(projectile->IsMoving());
  // 30 frames, or 0.6 s, are enough for the projectile to cross the 3 units to the hero.
  w.Steps(30);
  // The exact difference shows that the shot's own damage arrives, and that it arrives once.
  EXPECT_EQ(hero->Health()->CurrentHp(), before - 7);
  EXPECT_EQ(gun->Shoot("no such projectile", CombatTestWorld::From(dummy, shot), nullptr, 0, 10), nullptr);
}

TEST_F(WeaponsTest, TheSpreadIsASquareAcrossTheLineOfFire) {
  const engine::Vector3 forward{0, 0, 1};
  // Without spread the direction comes back exactly as given, so this is compared without a
  // tolerance.
  EXPECT_EQ(game::GunUtility::GetSpread({}, forward, 0, 10), forward);
  for (float distance : {0.0f, 1.0f, 5.0f}) {
    SCOPED_TRACE(distance);
    // The spread is random, so the test draws 20 directions per distance and checks the limits,
    // not particular values.
    for (int i = 0; i < 20; ++i) {
      const engine::Vector3 d = game::GunUtility::GetSpread({}, forward, 0.5f, distance);
      const float at = distance > 0 ? distance : 1;  // 0 counts as 1
      EXPECT_NEAR(d.Magnitude(), 1, 1e-4f);
      // The direction is normalised, so dividing by z gives the sideways offset per unit of
      // distance. With spread 0.5 at distance 5, x / z may reach 0.1, and 0.1 * 5 = 0.5. The x and
      // y limits are checked apart, which makes the area a square and not a circle.
      EXPECT_LE(std::abs(d.x / d.z) * at, 0.5f + 1e-4f);
      EXPECT_LE(std::abs(d.y / d.z) * at, 0.5f + 1e-4f);
    }
  }
}

TEST_F(WeaponsTest, TheLaserStopsBeyondThePlayerPassesWallsAndGrowsItsWidth) {
  engine::GameObject* object = w.engine().CreateGameObject("Sight");
  auto* laser = object->AddComponent<game::WeaponLaser>();
  // From x 3 toward -x: the hero at 0 (tag "Player"), the wall's inner face at -10.
  object->transform().setPosition({3, 1, 0});
  object->transform().setRotation(engine::Quaternion::LookRotation({-1, 0, 0}));
  // Without the hero in its way, the beam would run the full 10 to x -7. It meets the capsule's
  // front at 0.3 and ends at 0.05.
  const engine::Vector3 end = laser->GetLaserHit(10);
  EXPECT_NEAR(end.x, 0.3f - 0.25f, 0.01f) << "0.25 beyond the capsule's front";
  // Now the hero is behind the sight. -4 - 10 = -14 lies past the wall's face at -10, so the wall
  // didn't shorten the beam.
  object->transform().setPosition({-4, 1, 0});
  EXPECT_NEAR(laser->GetLaserHit(10).x, -14, 0.01f) << "full length through the wall";

  laser->IsEnabled(true);
  // Switching on starts from zero width; the frames that follow widen it to lineWidth.
  EXPECT_EQ(laser->width, 0);
  w.Steps(10);
  EXPECT_NEAR(laser->width, laser->lineWidth, 1e-5f);
  // A width that the laser wouldn't reach by itself serves as a marker: a restart would put it
  // back to 0.
  laser->width = 0.5f;  // (a second switch-on restarts nothing)
  laser->IsEnabled(true);
  EXPECT_EQ(laser->width, 0.5f);
  // With a duration of 0 the fade is over inside IsEnabled(), so the width is read without
  // stepping a frame.
  laser->showDuration = 0;
  laser->IsEnabled(false);
  EXPECT_EQ(laser->width, 0) << "no time to fade over: the final width at once";
}

}  // namespace
