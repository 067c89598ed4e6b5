// The hero's weapon skills against a real enemy: the quick shots equip a pistol, aim, shoot
// and hit (only the last shot can kill), and put it away; a pistol already in hand is kept and
// fires nothing; the weapon interaction drops or picks up, or fails with nothing in reach.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/ContentRoot.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include "game/skills/weapons/EquipAndShootSkill.h"
#include "game/skills/weapons/WeaponInteractionSkill.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace {

using game::SkillStatus;
using skills_test::SkillWorld;

// Every test starts from an armed hero with an armed enemy 4 m along -x. The skills come from the
// shipped skill files and the pistols from the shipped weapon database, so the counts the tests
// expect, such as three shots, depend on that content and change with it.
struct WeaponSkillsFixture : ::testing::Test {
  SkillWorld f;
  game::WeaponsDatabase database;
  game::AbstractUnit* enemy = nullptr;

  WeaponSkillsFixture() {
    game::WeaponTemplates::Register(f.w.engine());
    database.LoadFile(game::WeaponsDatabase::DefaultContentPath());
    combat_test::CombatTestWorld::Arm(f.hero);
    enemy = f.w.Enemy({-4, 0, 0});
    combat_test::CombatTestWorld::Arm(enemy);
    f.w.Steps(2);
  }
  // Gives the hero a skill built from the shipped file of that name, or returns null when the
  // lookup finds no model, so callers assert on the result before using it. The lookup is static:
  // it is built on the first call and shared by every later test in the process.
  game::IActiveSkill* Content(const std::string& name) {
    static const auto files = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
    auto model = files(name);
    return model ? f.AddOwned(model) : nullptr;
  }
  game::WeaponsManager* Weapons() { return f.hero->gameObject().GetComponent<game::WeaponsManager>(); }
  float Hp() { return enemy->Health()->CurrentHp(); }
  // Runs the skill to its end (at most 3 s), counting the frames the enemy lost health in.
  int RunCountingHits(game::IActiveSkill& skill) {
    int hits = 0;
    float last = Hp();
    const float start = f.Now();
    // The loop ends with the skill, so a bullet landing later is not counted, and a skill that is
    // not running gives 0 at once. The 3 s cap keeps a skill that never ends from hanging the
    // test; its status is then still Running for the caller to check.
    while (skill.Status() == SkillStatus::Running && f.Now() - start < 3) {
      f.w.Steps(1);
      // Compares with the frame before, not with the starting health, so one wound counts once.
      // Two bullets landing in the same frame would count as a single hit.
      if (Hp() < last) ++hits;
      last = Hp();
    }
    return hits;
  }
};

}  // namespace

TEST_F(WeaponSkillsFixture, QuickShotsEquipAimShootHitAndPutThePistolAway) {
  auto* skill = dynamic_cast<game::EquipAndShootSkill*>(Content("hero_quick_shots"));
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(skill->IsAvailable());
  // Checked before Use: the target has to be settled by the time the skill reports itself
  // available.
  EXPECT_EQ(skill->SelectedTarget(), enemy);
  EXPECT_EQ(skill->Type(), game::SkillType::Shoot);
  int shots = 0;
  const engine::EventToken token = game::WeaponController::ShotFired.Add([&shots](const game::WeaponController&, const game::Projectile&) { ++shots; });
  skill->Use();
  // No frame has run since Use, so the hold must begin inside Use itself. The gravity check after
  // the run makes sure that it also ends.
  EXPECT_FALSE(enemy->Movement()->Gravity()) << "the target hangs while the shots hold it";
  const int hits = RunCountingHits(*skill);
  // The event outlives the test while the listener refers to the local count, so it must be
  // removed before the test returns. For the same reason no ASSERT stands between adding and
  // removing it: a failed one would return early and leave the listener behind.
  game::WeaponController::ShotFired.Remove(token);
  EXPECT_EQ(shots, 3);
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  // Three frames with a loss of health mean that each of the three shots hit, in a frame of its
  // own and before the skill ended.
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(skill->AttackIndex(), 3);
  EXPECT_FALSE(Weapons()->IsEquipped()) << "the pistol it drew is gone";
  EXPECT_TRUE(enemy->Movement()->Gravity());
  EXPECT_EQ(f.State(), game::UNITSTATE::IDLE);
}

TEST_F(WeaponSkillsFixture, OnlyTheLastShotCanKill) {
  auto* skill = dynamic_cast<game::EquipAndShootSkill*>(Content("hero_quick_shots"));
  ASSERT_NE(skill, nullptr);
  // With 1 health left a single hit is enough to empty it, so if the enemy lives through the first
  // two shots it is the skill that spares him.
  enemy->Health()->SetCurrentHp(1);
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  while (skill->AttackIndex() < 2 && skill->Status() == SkillStatus::Running) f.w.Steps(1);
  f.w.Steps(8);  // the second bullet lands
  // Empty health and death are separate things here: health has to be used up while neither the
  // dead flag nor the death state is set.
  EXPECT_LE(Hp(), 0);
  EXPECT_FALSE(enemy->StatsManager()->IsDead()) << "held at 0 health";
  EXPECT_NE(enemy->State()->State(), game::UNITSTATE::DEATH);
  // Called only to play the skill to its end. The count is ignored, since health is already used
  // up and says nothing about the last shot.
  RunCountingHits(*skill);
  f.w.Steps(10);
  // Either sign of death is accepted, the flag or the state, so the test does not depend on which
  // of them is set after these ten frames.
  EXPECT_TRUE(enemy->StatsManager()->IsDead() || enemy->State()->State() == game::UNITSTATE::DEATH);
}

TEST_F(WeaponSkillsFixture, APistolAlreadyInHandIsKeptAndFiresNothing) {
  Weapons()->EquipWeapon(database.Find("pistol"));
  game::WeaponController* own = Weapons()->CurrentWeapon();
  ASSERT_NE(own, nullptr);
  auto* skill = dynamic_cast<game::EquipAndShootSkill*>(Content("hero_quick_shots"));
  ASSERT_TRUE(skill && skill->IsAvailable());
  skill->Use();
  EXPECT_EQ(RunCountingHits(*skill), 0);
  // The index still reaches 3 though no hit lands: it follows the steps of the skill, not the
  // bullets that struck.
  EXPECT_EQ(skill->AttackIndex(), 3);
  // Compares the object itself, so a pistol swapped for another of the same kind would fail.
  EXPECT_EQ(Weapons()->CurrentWeapon(), own);
}

TEST_F(WeaponSkillsFixture, TheInteractionDropsPicksUpOrFails) {
  struct Case {
    const char* what;
    bool holding;        // a pistol in hand at the start
    float lyingAt;       // x of a pistol on the ground (NaN: none)
    bool available;
    SkillStatus status;
    bool holdingAfter;
  };
  // Any real number could be a valid x, so NaN stands for no pistol. NaN is unequal even to
  // itself, which is why the check below uses isnan and not a comparison.
  const float none = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"holding: drops it forward, even with one in reach", true, 0.3f, true, SkillStatus::Success, false},
      {"empty-handed: picks up the one in reach", false, 0.3f, true, SkillStatus::Success, true},
      {"nothing in reach, nothing dropped", false, none, false, SkillStatus::Inactive, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a world of its own, so a pistol dropped in one case cannot be found in the
    // next. Only the weapon database is taken from the fixture.
    SkillWorld world;
    game::WeaponTemplates::Register(world.w.engine());
    auto* weapons = world.hero->gameObject().GetComponent<game::WeaponsManager>();
    if (!std::isnan(c.lyingAt)) {
      weapons->EquipWeapon(database.Find("pistol"));
      // The pistol on the ground is made by equipping one, dropping it and moving it into place.
      // This also makes it the hero's last dropped weapon, which the case with nothing dropped
      // must avoid, so that case skips the whole block.
      game::WeaponController* lying = weapons->Drop(false, engine::Vector3::zero());
      ASSERT_NE(lying, nullptr);
      lying->transform().setPosition({c.lyingAt, 0.1f, 0});
    }
    // Comes after the drop above, so in the first case the hero holds a second pistol while the
    // first lies in reach.
    if (c.holding) weapons->EquipWeapon(database.Find("pistol"));
    world.w.Steps(5);
    static const auto files = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
    auto* skill = world.AddOwned(files("hero_weapon_interaction"));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->IsAvailable(), c.available);
    if (c.available) {
      // Taken before Use, so the throw is measured from where the hero stood at the start even if
      // he moves during the 40 frames.
      const float x = world.hero->transform().position().x;
      skill->Use();
      world.w.Steps(40);
      if (c.holding) {
        game::WeaponController* dropped = weapons->LastDroppedWeapon();
        ASSERT_NE(dropped, nullptr);
        // The setup has already dropped a pistol, so a last dropped weapon exists whatever the
        // skill does; its place ahead of the hero is what shows the throw.
        EXPECT_LT(dropped->transform().position().x, x) << "thrown forward (the hero faces -x)";
      }
    }
    EXPECT_EQ(skill->Status(), c.status);
    EXPECT_EQ(weapons->IsEquipped(), c.holdingAfter);
  }
}

// Being available does not promise success: having dropped a weapon is enough for the offer, and
// the distance only counts once the skill is used. With nothing ever dropped, as in the last case
// of the test above, the skill is not offered at all.
TEST_F(WeaponSkillsFixture, ALastDroppedWeaponOutOfReachOffersTheSkillThatThenFails) {
  Weapons()->EquipWeapon(database.Find("pistol"));
  game::WeaponController* dropped = Weapons()->Drop(false, engine::Vector3::zero());
  ASSERT_NE(dropped, nullptr);
  dropped->transform().setPosition({6, 0.1f, 0});
  f.w.Steps(5);
  auto* skill = Content("hero_weapon_interaction");
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  f.w.Steps(3);
  EXPECT_EQ(skill->Status(), SkillStatus::Failed);
  EXPECT_FALSE(Weapons()->IsEquipped());
}
