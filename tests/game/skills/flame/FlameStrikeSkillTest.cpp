// The flame strike on a real enemy against the real hero (content/skills/enemy_flame_strike.json:
// GunShot 1 of 1.0 s with "shoot" at 0.3, 0.5 and 0.7): no gun, no strike; each "shoot" a
// rocket with its own impact point and marker; rockets that come down where the hero stands
// hurt him; an interrupted or disarmed strike fires no more.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/core/Time.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/combat/weapons/ExplodeNearTargetComponent.h"
#include "game/combat/weapons/LandingIndicator.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/enemies/EnemyController.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/flame/FlameStrikeSkill.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

using game::FlameStrikeSkill;
using game::FlameStrikeSkillModel;
using game::SkillStatus;

// Stages a hero and an enemy with its AI off, so that the enemy strikes only when a test calls
// Use. The usual order is to tune the copied model, Arm the enemy, Make the skill, check
// IsAvailable, Use it and step the world. A listener on the static Launched event collects each
// rocket in launch order, and the tests compare that list with the landing markers found in the
// scene. The list and the listener belong to the fixture, so each test starts with no rockets.
struct FlameStrikeFixture : ::testing::Test {
  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::EnemyController* enemy = nullptr;
  std::shared_ptr<FlameStrikeSkillModel> model;
  std::shared_ptr<FlameStrikeSkill> skill;
  // Refs rather than raw pointers, because rockets are destroyed while the list still holds them;
  // a Ref to a destroyed rocket tests as false.
  std::vector<engine::Ref<game::Projectile>> rockets;
  engine::EventToken token = 0;

  FlameStrikeFixture() {
    w.Stage();
    game::WeaponTemplates::Register(w.engine());
    hero = w.Hero();
    combat_test::CombatTestWorld::Arm(hero);
    auto* factory = w.engine().CreateGameObject("Factory")->AddComponent<game::UnitFactory>();
    enemy = dynamic_cast<game::EnemyController*>(factory->CreateUnit(game::UnitPreset::Load("melee_enemy"), {-5, 0, 0}, true));
    enemy->UnitTarget(hero);
    enemy->EnableAI(false);
    enemy->Movement()->SetDirection(game::DIRECTION::Left);  // facing the hero
    // Static, so the loader is set up once for the whole process and shared by the tests that run
    // in it.
    static const auto files = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
    // If the file is absent or holds another kind of model, the model stays null; that is why
    // tests begin by asserting on it.
    if (auto shipped = std::dynamic_pointer_cast<FlameStrikeSkillModel>(files("enemy_flame_strike")))
      model = std::make_shared<FlameStrikeSkillModel>(*shipped);  // a copy the tests may tune
    token = game::Projectile::Launched.Add([this](game::Projectile* p) { rockets.emplace_back(p); });
    w.Steps(5);
  }
  // Launched outlives the fixture and the listener captures this, so leaving it registered would
  // make a later launch write into a destroyed fixture.
  ~FlameStrikeFixture() override { game::Projectile::Launched.Remove(token); }

  // Arms the enemy; the hero got his weapon in the constructor. Until this is called the skill
  // reports itself unavailable.
  void Arm() {
    game::WeaponsDatabase weapons;
    weapons.LoadFile(game::WeaponsDatabase::DefaultContentPath());
    enemy->gameObject().GetComponent<game::WeaponsManager>()->EquipWeapon(weapons.Find("pistol"));
  }
  // Needs a non-null model. The skill is bound to the enemy, and calling this again replaces the
  // previous one.
  void Make() { skill = std::dynamic_pointer_cast<FlameStrikeSkill>(model->CreateSkill(enemy)); }
  std::vector<game::LandingIndicator*> Markers() { return w.engine().FindObjectsOfType<game::LandingIndicator>(); }
};

}  // namespace

TEST_F(FlameStrikeFixture, NoGunInHandNoStrikeEvenWithTheHeroInRange) {
  ASSERT_NE(model, nullptr);
  Make();
  EXPECT_EQ(skill->Type(), game::SkillType::FlameStrike);
  EXPECT_FALSE(skill->IsAvailable());
  Arm();
  // The same skill object turns available, so the gun is looked up when asked and not fixed when
  // the skill is made.
  EXPECT_TRUE(skill->IsAvailable());
  EXPECT_EQ(skill->Target(), hero);
}

TEST_F(FlameStrikeFixture, EachShootEventFiresARocketThatComesDownOnItsMarkedPoint) {
  ASSERT_NE(model, nullptr);
  model->AttackRadius = {0, 0};  // every rocket aims at the hero's feet
  Arm();
  Make();
  const float before = hero->Health()->CurrentHp();
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  std::vector<int> launchedAt;  // frame of each launch (one launch a frame at most)
  std::size_t markersSeen = 0;
  // At 0.02 s a frame, 60 frames are 1.2 s, enough for the 1.0 s clip. The cap turns a strike that
  // never ends into a failed status check instead of a hang.
  for (int f = 0; f < 60 && skill->Status() == SkillStatus::Running; ++f) {
    const std::size_t n = rockets.size();
    w.Steps(1);
    if (rockets.size() > n) {
      EXPECT_EQ(rockets.size(), n + 1) << "each rocket is launched once";
      launchedAt.push_back(f);
      ASSERT_NE(rockets.back()->gameObject().GetComponent<game::ExplodeNearTargetComponent>(), nullptr);
      const auto markers = Markers();
      // Keeps the largest number seen at once. A peak of 3 means the first rocket was still in
      // flight when the third was launched.
      markersSeen = std::max(markersSeen, markers.size());
      for (game::LandingIndicator* marker : markers) {
        EXPECT_NEAR(marker->transform().position().x, hero->transform().position().x, 1e-4f);
        EXPECT_FLOAT_EQ(marker->transform().position().y, 0.1f);
        EXPECT_NEAR(marker->transform().position().z, hero->transform().position().z, 1e-4f);
      }
    }
  }
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  ASSERT_EQ(launchedAt.size(), 3u) << "one rocket per shoot event";
  // 0.3 s is frame 15, and the tolerance of 0.05 s is two and a half frames, so launches at frames
  // 13 to 17 pass. For the third rocket, at 0.7 s, it is frames 33 to 37.
  EXPECT_NEAR(launchedAt[0] * 0.02f, 0.3f, 0.05f);
  EXPECT_NEAR(launchedAt[2] * 0.02f, 0.7f, 0.05f);
  EXPECT_EQ(markersSeen, 3u) << "a marker for each rocket in flight";
  EXPECT_EQ(enemy->State()->State(), game::UNITSTATE::IDLE);
  // Three more seconds let the last rockets come down; the strike itself ends before they land.
  w.Steps(150);
  EXPECT_LT(hero->Health()->CurrentHp(), before) << "the rockets came down on the hero";
  for (const auto& rocket : rockets) EXPECT_FALSE(rocket) << "every rocket ended its flight";
  EXPECT_TRUE(Markers().empty()) << "the markers go with their rockets";
}

TEST_F(FlameStrikeFixture, ImpactPointsLieWithinTheScaledDiscAroundTheTargetAtHeightPointOne) {
  const engine::Vector3 target(2, 0.7f, -1);
  struct Case {
    engine::Vector2 c;
    float r;
    engine::Vector3 expected;
  };
  // The disc point is scaled by the radius and added to the target's x and z; the target's own
  // height of 0.7 is dropped for 0.1. Third row: 0.6 * 2 = 1.2 gives x 3.2, and -0.8 * 2 = -1.6
  // gives z -2.6. A radius of 0 cancels the disc point.
  const Case cases[] = {{{0, 0}, 1.0f, {2, 0.1f, -1}},
                        {{1, 0}, 0.5f, {2.5f, 0.1f, -1}},
                        {{0.6f, -0.8f}, 2.0f, {3.2f, 0.1f, -2.6f}},
                        {{-1, 0}, 0, {2, 0.1f, -1}}};
  for (const Case& c : cases) {
    const engine::Vector3 p = FlameStrikeSkill::ImpactPoint(target, c.c, c.r);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
    EXPECT_FLOAT_EQ(p.y, 0.1f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
  }
}

TEST_F(FlameStrikeFixture, AnInterruptedOrDisarmedStrikeFiresNoMore) {
  ASSERT_NE(model, nullptr);
  Arm();
  Make();
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  w.Steps(20);  // 0.4 s: the first rocket is out
  ASSERT_EQ(rockets.size(), 1u);
  skill->Interrupt();
  // 0.8 s more passes the shoot events at 0.5 and 0.7, so a strike still running would have added
  // rockets.
  w.Steps(40);
  EXPECT_EQ(rockets.size(), 1u) << "interrupted";
  EXPECT_NE(enemy->State()->State(), game::UNITSTATE::ATTACK);

  // The gun leaves the hand while the strike plays: the next shoot events fire nothing.
  w.Steps(500);  // the cooldown
  // Emptied so that the counts below belong to the second strike alone.
  rockets.clear();
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  w.Steps(20);
  ASSERT_EQ(rockets.size(), 1u);
  enemy->gameObject().GetComponent<game::WeaponsManager>()->DropCurrentWeapon(false, engine::Vector3());
  for (int f = 0; f < 60 && skill->Status() == SkillStatus::Running; ++f) w.Steps(1);
  EXPECT_EQ(rockets.size(), 1u) << "no gun, no rocket";
  // Losing the gun only skips the remaining rockets; the strike still plays to its end and
  // succeeds.
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
}

TEST_F(FlameStrikeFixture, ATargetGoneMidVolleyIsAimedAtWhereItWasLastSeen) {
  ASSERT_NE(model, nullptr);
  model->AttackRadius = {0, 0};
  Arm();
  Make();
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  w.Steps(20);  // the first rocket is out
  ASSERT_EQ(rockets.size(), 1u);
  // Copied before the hero is destroyed, because his transform cannot be read afterwards.
  const engine::Vector3 last = hero->transform().position();
  w.engine().Destroy(&hero->gameObject());
  for (int f = 0; f < 60 && skill->Status() == SkillStatus::Running; ++f) w.Steps(1);
  EXPECT_EQ(rockets.size(), 3u) << "the volley goes on";
  for (game::LandingIndicator* marker : Markers()) {
    EXPECT_NEAR(marker->transform().position().x, last.x, 1e-4f);
    EXPECT_NEAR(marker->transform().position().z, last.z, 1e-4f);
  }
}
