// The enemy's weapon pick-up on a real ranged enemy made from its preset (it holds the pistol
// the preset names): a hit knocks the pistol away, the enemy walks back to it and picks it up;
// a pistol it cannot reach makes the skill give up instead of walking for ever.

#include <gtest/gtest.h>

#include "engine/core/ContentRoot.h"
#include "engine/core/Time.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/combat/reactions/DropWeaponReactionData.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/enemies/EnemyController.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/weapons/BotWeaponInteractionSkill.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

using game::SkillStatus;

struct BotPickUpFixture : ::testing::Test {
  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::EnemyController* enemy = nullptr;
  game::WeaponsManager* weapons = nullptr;
  std::shared_ptr<game::ActiveSkillModel> model;
  std::shared_ptr<game::IActiveSkill> skill;

  BotPickUpFixture() {
    w.Stage();
    game::WeaponTemplates::Register(w.engine());
    hero = w.Hero({3, 0, 0});
    combat_test::CombatTestWorld::Arm(hero);
    auto* factory = w.engine().CreateGameObject("Factory")->AddComponent<game::UnitFactory>();
    enemy = dynamic_cast<game::EnemyController*>(
        factory->CreateUnit(game::UnitPreset::Load("ranged_enemy"), {-1, 0, 0}, true));
    enemy->UnitTarget(hero);
    enemy->EnableAI(false);
    weapons = enemy->gameObject().GetComponent<game::WeaponsManager>();
    static const auto files = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
    model = files("enemy_weapon_pick_up");
    if (model) skill = model->CreateSkill(enemy);
    w.Steps(5);
  }
  // A hit whose reaction knocks the held weapon away, sideways by `force`.
  void KnockWeaponAway(const engine::Vector3& force) {
    auto drop = std::make_shared<game::DropWeaponReactionData>();
    drop->DropForce = force;
    game::DamageObject hit = combat_test::CombatTestWorld::StandardHit();
    hit.reactions.reactions = {drop};
    enemy->TakeHit(combat_test::CombatTestWorld::From(hero, hit));
  }
  void RunToEnd(float seconds) {
    const float end = engine::Time::time() + seconds;
    while (skill->Status() == SkillStatus::Running && engine::Time::time() < end) w.Steps(1);
  }
};

}  // namespace

TEST_F(BotPickUpFixture, TheGunnerWalksBackToItsKnockedAwayPistolAndPicksItUp) {
  ASSERT_NE(skill, nullptr);
  ASSERT_NE(dynamic_cast<game::BotWeaponInteractionSkill*>(skill.get()), nullptr) << "an enemy gets the bot variant";
  ASSERT_TRUE(weapons->IsEquipped()) << "the preset's pistol is in the hand";
  EXPECT_EQ(weapons->CurrentWeapon()->Preset().name, "pistol");
  EXPECT_FALSE(skill->IsAvailable()) << "nothing to pick up while it holds the pistol";
  KnockWeaponAway({-4, 2, 0});
  w.Steps(80);  // the pistol lands a few metres away
  game::WeaponController* lying = weapons->LastDroppedWeapon();
  ASSERT_NE(lying, nullptr);
  ASSERT_FALSE(weapons->IsEquipped());
  const float away = engine::Vector3::Distance(enemy->transform().position(), lying->transform().position());
  ASSERT_GT(away, 1.0f) << "it must walk";
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  RunToEnd(5);
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  ASSERT_TRUE(weapons->IsEquipped());
  EXPECT_EQ(weapons->CurrentWeapon()->Preset().name, "pistol");
  EXPECT_EQ(weapons->LastDroppedWeapon(), nullptr) << "the lying one is gone";
}

TEST_F(BotPickUpFixture, APistolOutOfReachMakesTheWalkGiveUp) {
  ASSERT_NE(skill, nullptr);
  KnockWeaponAway({-2, 1, 0});
  w.Steps(60);
  game::WeaponController* lying = weapons->LastDroppedWeapon();
  ASSERT_NE(lying, nullptr);
  // Held up high and still loose: the enemy can come no closer than its height.
  lying->rigidBody->useGravity = false;
  lying->rigidBody->velocity = engine::Vector3::zero();
  lying->transform().setPosition({-4, 3, 0});
  ASSERT_TRUE(skill->IsAvailable());
  const float start = engine::Time::time();
  skill->Use();
  RunToEnd(10);
  EXPECT_EQ(skill->Status(), SkillStatus::Failed);
  EXPECT_LE(engine::Time::time() - start, 3.5f) << "within its walk timeout";
  EXPECT_FALSE(weapons->IsEquipped());
}
