// The enemy's gun attack on a real enemy against the real hero: aims, shoots and hits; the
// clip carries over between uses and reloads when empty; a hero within reach is punched
// instead, once a use; an interrupted aim puts the pistol back in the hand with the laser off; shots home
// on the hero's chest; an enemy outside the camera's view walks in before it aims.

#include <gtest/gtest.h>

#include "engine/core/ContentRoot.h"
#include "engine/core/Time.h"
#include "engine/json/FieldTable.h"
#include "engine/scene/Screen.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponLaser.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/enemies/EnemyController.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/weapons/WeaponShootSkill.h"
#include "game/combat/weapons/Projectile.h"
#include "game/units/CameraFollow.h"
#include "game/units/CameraFollowSettings.h"
#include "game/units/HealthSystem.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

using game::SkillStatus;
using game::WeaponShootStage;

struct WeaponShootFixture : ::testing::Test {
  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::EnemyController* enemy = nullptr;
  std::shared_ptr<game::ActiveSkillModel> model;
  std::shared_ptr<game::WeaponShootSkill> skill;
  game::GunWeapon* gun = nullptr;
  int shots = 0;
  engine::EventToken token = 0;

  WeaponShootFixture() {
    w.Stage();
    game::WeaponTemplates::Register(w.engine());
    hero = w.Hero();
    combat_test::CombatTestWorld::Arm(hero);
    auto* factory = w.engine().CreateGameObject("Factory")->AddComponent<game::UnitFactory>();
    enemy = dynamic_cast<game::EnemyController*>(factory->CreateUnit(game::UnitPreset::Load("melee_enemy"), {-5, 0, 0}, true));
    enemy->UnitTarget(hero);
    enemy->EnableAI(false);
    game::WeaponsDatabase weapons;
    weapons.LoadFile(game::WeaponsDatabase::DefaultContentPath());
    enemy->gameObject().GetComponent<game::WeaponsManager>()->EquipWeapon(weapons.Find("pistol"));
    gun = dynamic_cast<game::GunWeapon*>(enemy->gameObject().GetComponent<game::WeaponsManager>()->CurrentWeapon());
    static const auto files = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
    model = files("enemy_pistol_shots");
    if (model) skill = std::dynamic_pointer_cast<game::WeaponShootSkill>(model->CreateSkill(enemy));
    token = game::WeaponController::ShotFired.Add([this](const game::WeaponController& from) {
      if (&from == gun) ++shots;
    });
    w.Steps(5);
  }
  ~WeaponShootFixture() override { game::WeaponController::ShotFired.Remove(token); }
  // One use to its end (at most 6 s); the hero's health lost in that time.
  float UseOnce() {
    const float before = hero->Health()->CurrentHp();
    skill->Reset();
    EXPECT_TRUE(skill->IsAvailable());
    skill->Use();
    const float end = engine::Time::time() + 6;
    while (skill->Status() == SkillStatus::Running && engine::Time::time() < end) w.Steps(1);
    w.Steps(30);  // the last bullet lands
    return before - hero->Health()->CurrentHp();
  }
};

}  // namespace

TEST_F(WeaponShootFixture, TheClipCarriesOverBetweenUsesAndReloadsWhenEmpty) {
  ASSERT_NE(skill, nullptr);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(skill->Type(), game::SkillType::Shoot);
  // Three bullets in the clip, two shots a use.
  struct Use {
    int shots;
    int bulletsAfter;
    WeaponShootStage endStage;
  };
  const Use uses[] = {{2, 2, WeaponShootStage::Shoot}, {1, 0, WeaponShootStage::Reload}, {2, 2, WeaponShootStage::Shoot}};
  for (const Use& u : uses) {
    shots = 0;
    const float lost = UseOnce();
    EXPECT_EQ(skill->Status(), SkillStatus::Success);
    EXPECT_EQ(shots, u.shots);
    EXPECT_EQ(skill->BulletsReceived(), u.bulletsAfter);
    EXPECT_EQ(skill->Stage(), u.endStage);
    EXPECT_GT(lost, 0) << "the shots hit the hero";
  }
}

TEST_F(WeaponShootFixture, AHeroWithinReachIsPunchedInsteadOfShot) {
  ASSERT_NE(skill, nullptr);
  hero->transform().setPosition({-6, 0, 0});
  w.Steps(5);
  skill->Use();
  bool countered = false;
  for (int i = 0; i < 150 && skill->Status() == SkillStatus::Running; ++i) {
    w.Steps(1);
    countered = countered || skill->Stage() == WeaponShootStage::CounterAttack;
  }
  EXPECT_TRUE(countered);
  EXPECT_EQ(shots, 0);
  // A hero who stays within reach ends the use after one punch (the enemy, attacking, could
  // not be hit back while it went on).
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
}

TEST_F(WeaponShootFixture, InterruptingTheAimPutsThePistolBackInTheHandWithTheLaserOff) {
  ASSERT_NE(skill, nullptr);
  engine::Transform* hand = gun->transform().parent();
  const engine::Vector3 pose = gun->transform().localPosition();
  skill->Use();
  w.Steps(10);
  ASSERT_EQ(skill->Stage(), WeaponShootStage::Aim);
  EXPECT_EQ(gun->transform().parent(), nullptr) << "aiming, the pistol leaves the hand";
  EXPECT_TRUE(gun->EnableLaser());
  skill->Interrupt();
  EXPECT_EQ(gun->transform().parent(), hand);
  EXPECT_FLOAT_EQ(gun->transform().localPosition().x, pose.x);
  EXPECT_FLOAT_EQ(gun->transform().localPosition().y, pose.y);
  EXPECT_FALSE(gun->EnableLaser());
  EXPECT_EQ(shots, 0);
}

TEST_F(WeaponShootFixture, ShotsHomeOnTheChestOfAHeroWhoStepsAsideAfterEach) {
  ASSERT_NE(skill, nullptr);
  // The moment each bullet leaves, the hero steps to the other side: straight shots would
  // pass him by.
  int launches = 0, hits = 0;
  const engine::EventToken launched = game::Projectile::Launched.Add([&](game::Projectile*) {
    const float side = ++launches % 2 == 1 ? 0.7f : -0.7f;
    hero->transform().setPosition({hero->transform().position().x, 0, side});
  });
  const engine::EventToken hit = game::Projectile::UnitHit.Add([&](game::AbstractUnit* unit) {
    if (unit == hero) ++hits;
  });
  UseOnce();
  game::Projectile::Launched.Remove(launched);
  game::Projectile::UnitHit.Remove(hit);
  EXPECT_EQ(launches, 2);
  EXPECT_EQ(hits, 2) << "every bullet turned after the hero";
}

TEST_F(WeaponShootFixture, AnEnemyOutsideTheCameraWalksIntoViewBeforeItAims) {
  ASSERT_NE(skill, nullptr);
  engine::Screen::SetSize(1920, 1080);
  game::CameraSettings content;
  ASSERT_TRUE(engine::LoadJsonRecord(engine::ContentPath("config/cameraSettings.json"), content));
  game::CameraFollow* camera = game::CameraFollow::CreateRig(w.engine(), content, {0, 3, 10});
  engine::GameObject* mark = w.engine().CreateGameObject("Mark");
  mark->transform().setPosition({-6, 0, 0});
  camera->Follow(&mark->transform());
  w.Steps(200);  // the camera settles on the mark
  const float right = camera->AreaBounds().maxX;
  struct Case {
    const char* what;
    float enemyX;  // where the enemy stands
    WeaponShootStage first;
  };
  const Case cases[] = {{"in view", right - 2, WeaponShootStage::Aim},
                        {"out of view", right + enemy->cameraAreaFollow + 3, WeaponShootStage::MoveToCamera}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enemy->transform().setPosition({c.enemyX, 0, 0});
    hero->transform().setPosition({right - 8, 0, 0});
    w.Steps(3);
    skill->Reset();
    skill->Use();
    EXPECT_EQ(skill->Stage(), c.first);
    const float end = engine::Time::time() + 5;
    while (skill->Stage() == WeaponShootStage::MoveToCamera && engine::Time::time() < end) w.Steps(1);
    EXPECT_EQ(skill->Stage(), WeaponShootStage::Aim);
    EXPECT_TRUE(enemy->InViewCamera()) << "enemy at x " << enemy->transform().position().x << ", view up to " << right;
    skill->Interrupt();
  }
}
