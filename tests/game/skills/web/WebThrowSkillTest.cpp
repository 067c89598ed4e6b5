// The web throw: its geometry (the spin still needed before the release, the enemy aimed at
// and the landing point), and the whole throw on the real hero against real enemies: a webbed
// enemy is pulled, spun round (knocking down a bystander on the line) and thrown to land with
// a ground hit; interrupted at each stage, or losing the enemy mid-flight, it ends clean. And
// the throw of an armed enemy's weapon, to the end, broken off, or losing the weapon.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReaction.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/combat/weapons/WeaponTemplates.h"
#include "game/combat/weapons/WeaponsDatabase.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/skills/web/RopeWebSpawner.h"
#include "game/skills/web/WebThrowDrawer.h"
#include "game/skills/web/WebThrowSkill.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitUtility.h"
#include "game/combat/UnitReactionManager.h"
#include "engine/core/ContentRoot.h"
#include "game/skills/ActiveSkillsUsageSequence.h"
#include <algorithm>
#include "tests/game/skills/web/WebTestWorld.h"

namespace {

using namespace web_test;
using game::AbstractWebThrowSkill;
using game::ReactionType;
using game::SkillStatus;
using game::UNITSTATE;
using engine::Vector3;

// The positive turn from a to b about the vertical axis, in (0, 360]: such a turn adds its
// angle to atan2(x, z).
float TurnFromTo(Vector3 a, Vector3 b) {
  const float turn = engine::Mathf::Rad2Deg * (std::atan2(b.x, b.z) - std::atan2(a.x, a.z));
  const float wrapped = std::fmod(turn + 720.0f, 360.0f);
  return wrapped < 1e-3f ? 360.0f : wrapped;
}

TEST(WebThrowGeometryTest, TheSpinStillNeededIsThePositiveTurnToTheReleaseInEverySectionPair) {
  // One direction inside each quarter of the floor plane (and one on each axis): every pair.
  const Vector3 directions[] = {
      Vector3(-0.5f, 0, -0.8f).Normalized(), Vector3(-0.8f, 0, 0.5f).Normalized(), Vector3(0.5f, 0, 0.8f).Normalized(),
      Vector3(0.8f, 0, -0.5f).Normalized(),  Vector3(0, 0, -1),                  Vector3(-1, 0, 0),
      Vector3(1, 0, 0),                      Vector3(0.3f, 0, -0.95f).Normalized()};
  const Vector3 centre(2, 1, -1);
  for (const Vector3& a : directions)
    for (const Vector3& release : directions) {
      SCOPED_TRACE(testing::Message() << "a (" << a.x << ", " << a.z << ") release (" << release.x << ", "
                                      << release.z << ")");
      // The landing lies on the far side of the centre from the release direction.
      const float angle = AbstractWebThrowSkill::GetCorrectAngle(centre + a * 2, centre, centre - release * 5);
      EXPECT_NEAR(angle, TurnFromTo(a, release), 0.05f);
      EXPECT_NEAR((AbstractWebThrowSkill::Rotate(a, angle) - release).Magnitude(), 0, 1e-3f) << "the turn lands on it";
      EXPECT_GT(angle, 0);
      EXPECT_LE(angle, 360.01f);
    }
  // The case the section table used to get half a turn wrong: a quarter behind the +x axis.
  EXPECT_NEAR(AbstractWebThrowSkill::GetCorrectAngle({0.5f, 0, -0.5f}, {}, {0.5f, 0, 0.5f}), 90, 0.01f);
}

TEST(WebThrowGeometryTest, TheOrbitReachesItsRadiusAlongItsOwnDirection) {
  const Vector3 local(0.6f, 0, 0.8f);
  EXPECT_NEAR((AbstractWebThrowSkill::CorrectDistance(0, local, 3) - local).Magnitude(), 0, 1e-5f);
  EXPECT_NEAR((AbstractWebThrowSkill::CorrectDistance(1, local, 3) - Vector3(1.8f, 0, 2.4f)).Magnitude(), 0, 1e-5f);
  EXPECT_NEAR((AbstractWebThrowSkill::CorrectDistance(0.5f, local, 3) - Vector3(1.2f, 0, 1.6f)).Magnitude(), 0, 1e-5f);
}

// Wraps an enemy in web as the web ball does (a WebDisable of six seconds).
void WebUp(WebWorld& f, game::AbstractUnit* enemy) {
  game::DamageObject ball;
  ball.overridedData.isLast = true;
  ball.overridedData.reaction = ReactionType::WebDisable;
  ball.overridedData.duration = 6;
  ball.inflictor = f.hero;
  f.Hub()->DamageSender()->SendDamage(ball, {enemy});
}

const game::WebThrowSkillModel& ThrowModel() {
  static const auto models = game::ActiveSkillsUsageSequence::ModelFiles(engine::ContentPath("skills"));
  static const auto model = models("hero_web_throw");
  return static_cast<const game::WebThrowSkillModel&>(*model);
}

game::AbstractUnit* AnotherEnemy(WebWorld& f, Vector3 at) {
  game::AbstractUnit* other = f.factory->CreateUnit(game::UnitPreset::Load("melee_enemy"), at, true);
  f.Steps(1);
  WebWorld::Still(other);
  return other;
}

TEST(WebThrowGeometryTest, TheThrowAimsAtTheNearestEnemyInItsWindowAndLandsNoNearerThanTheMinimum) {
  // The hero at 0 faces -x; the window is 1 to 8 m ahead; the minimum 2 m.
  struct Case {
    const char* name;
    std::vector<float> others;  // x of the enemies besides the thrown one
    int aimed;                  // index into others; -1: none
    float landX;
  };
  const Case cases[] = {
      {"nobody ahead: throwDistance ahead", {3}, -1, -5},
      {"the nearer of two", {-6, -3}, 1, -3},
      {"just outside the window", {-8.5f}, -1, -5},
      {"inside the minimum: pushed out", {-1.2f}, 0, -2},
      {"exactly at the minimum", {-2}, 0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f({-4, 0, 3});  // the thrown one, off to the side
    std::vector<game::AbstractUnit*> others;
    for (float x : c.others) others.push_back(AnotherEnemy(f, {x, 0, 0}));
    f.hero->Movement()->SetDirection(game::DIRECTION::Right);
    f.Steps(1);
    const auto& model = ThrowModel();
    game::AbstractUnit* aimed = AbstractWebThrowSkill::FindTargetToHit(f.hero, model, f.enemy);
    EXPECT_EQ(aimed, c.aimed < 0 ? nullptr : others[static_cast<std::size_t>(c.aimed)]);
    EXPECT_NEAR(AbstractWebThrowSkill::CalculateLandPoint(f.hero, model, f.enemy).x, c.landX, 0.05f);
  }
}

}  // namespace

namespace {

TEST(WebThrowSkillTest, AHeldWebThrowsTheWebbedEnemyAndEveryEndLeavesBothAbleToAct) {
  // Hold from frame 0: the launcher's shot and wait end near frame 45; the throw pulls
  // (0.3 s), spins (about 0.5 s, then as far as the release needs) and throws (0.4 s).
  struct Case {
    const char* name;
    game::WebThrowStage interruptIn;  // the stage to interrupt in
    bool interrupt;
    bool destroy;                     // the thrown enemy destroyed mid-flight instead
    ReactionType endReaction;         // a reaction the thrown enemy must have begun
  };
  const Case cases[] = {
      {"thrown and landed", game::WebThrowStage::Throw, false, false, ReactionType::GroundHit},
      {"interrupted in the pull", game::WebThrowStage::Pull, true, false, ReactionType::WebDisable},
      {"interrupted in the spin", game::WebThrowStage::Rotate, true, false, ReactionType::Knockdown},
      {"interrupted in the flight", game::WebThrowStage::Throw, true, false, ReactionType::Knockdown},
      {"the thrown enemy destroyed in the spin", game::WebThrowStage::Rotate, false, true, ReactionType::WebDisable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f({-3, 0, 0});
    // A bystander just beside the hero, on the spin's circle.
    game::AbstractUnit* bystander = AnotherEnemy(f, {0.2f, 0, -1.4f});
    std::vector<ReactionType> bystanderReactions;
    const engine::EventToken token = game::UnitReactionManager::ReactionStarted.Add(
        [&](game::AbstractUnit* u, ReactionType t) {
          if (u == bystander) bystanderReactions.push_back(t);
        });
    f.AddWeb({"hero_web_launcher", "hero_web_throw", "hero_web_yank", "hero_web_strike"});
    WebUp(f, f.enemy);
    f.Steps(2);
    const float health = f.enemy->Health()->CurrentHp();
    auto* throwSkill = dynamic_cast<game::WebThrowSkill*>(f.Skill("hero_web_throw"));
    ASSERT_NE(throwSkill, nullptr);
    bool acted = false, sawStage = false;
    std::vector<Beat> beats = {{0, "Web", BUTTONSTATE::PRESS}, {25, "Web", BUTTONSTATE::HOLD}};
    for (int frame = 26; frame < 150; ++frame)
      beats.push_back({frame, "", BUTTONSTATE::None, [&] {
                         if (acted || throwSkill->Status() != SkillStatus::Running) return;
                         if (throwSkill->Stage() != c.interruptIn) return;
                         sawStage = true;
                         if (c.interruptIn == game::WebThrowStage::Throw && !throwSkill->Web() && c.interrupt) {
                           acted = true;  // in the flight: the web already let go
                           throwSkill->Interrupt();
                         } else if (c.interruptIn != game::WebThrowStage::Throw && c.interrupt) {
                           acted = true;
                           throwSkill->Interrupt();
                         } else if (c.destroy) {
                           acted = true;
                           f.w.engine().Destroy(&f.enemy->gameObject());
                         }
                       }});
    f.Play(beats, 260);
    game::UnitReactionManager::ReactionStarted.Remove(token);
    EXPECT_TRUE(sawStage);
    ASSERT_EQ(std::find(f.started.begin(), f.started.end(), "WebThrowSkill") != f.started.end(), true);
    EXPECT_TRUE(f.Skills()->ActiveSkills().empty());
    EXPECT_EQ(f.State(f.hero), UNITSTATE::IDLE);
    EXPECT_NEAR(f.hero->transform().position().y, 0, 0.05f);
    if (!c.destroy) {
      EXPECT_TRUE(f.Reacted(c.endReaction)) << static_cast<int>(c.endReaction);
      EXPECT_TRUE(f.enemy->Movement()->Gravity());
      EXPECT_NE(f.enemy->gameObject().layer(), game::UnitUtility::IgnoreRaycastLayer());
      EXPECT_NE(f.State(f.enemy), UNITSTATE::HIT) << "not held any more";
      EXPECT_NEAR(f.enemy->transform().position().y, 0, 0.1f) << "on the floor";
    }
    if (!c.interrupt && !c.destroy) {
      EXPECT_LT(f.enemy->Health()->CurrentHp(), health) << "the landing hurts";
      EXPECT_NEAR(f.enemy->transform().position().x, throwSkill->LandPoint().x, 0.3f);
      EXPECT_LT(throwSkill->LandPoint().x, -1.5f) << "thrown ahead, no nearer than the minimum";
      const bool knocked = std::find(bystanderReactions.begin(), bystanderReactions.end(),
                                     ReactionType::HitKnockdown) != bystanderReactions.end() ||
                           std::find(bystanderReactions.begin(), bystanderReactions.end(),
                                     ReactionType::Knockdown) != bystanderReactions.end();
      EXPECT_TRUE(knocked) << "the spin sweeps the bystander off his feet";
      const game::WebThrowDrawer* drawer = throwSkill->Drawer();
      ASSERT_NE(drawer, nullptr);
      EXPECT_NEAR(drawer->radius, ThrowModel().rotateDistance, 1e-4f);
      EXPECT_NEAR(drawer->targetDirection.Magnitude(), 1, 1e-3f);
      EXPECT_GE(drawer->rotateAngle, 0);
      EXPECT_FLOAT_EQ(drawer->rotateToThrowAngle, ThrowModel().pullAngle);
    }
    f.Play({}, 200);
    EXPECT_TRUE(game::RopeWebSpawner::Ensure().Webs().empty());
  }
}

}  // namespace

namespace {

// A web held on an armed enemy who is not webbed tears his weapon away, spins it round and
// throws it at the nearest enemy ahead (the holder himself here). Broken off at each stage,
// or losing the weapon to the level, the throw ends with the weapon loose on the floor and
// its holder able to act; a weapon another enemy takes up mid-flight stays in his hands.
TEST(WebThrowWeaponTest, AHeldWebOnAnArmedEnemyThrowsHisWeaponAndEveryEndLeavesItClean) {
  struct Case {
    const char* name;
    game::WebThrowStage in;  // the stage in which something happens
    bool interrupt;          // the throw is broken off there
    bool destroy;            // else the level destroys the weapon there (none: thrown to the end)
    bool flying;             // in the Throw stage: once the web has let go
    bool takenUp = false;    // else another enemy takes the weapon up there
  };
  const Case cases[] = {
      {"thrown to the end", game::WebThrowStage::Throw, false, false, false},
      {"interrupted in the pull", game::WebThrowStage::Pull, true, false, false},
      {"interrupted in the spin", game::WebThrowStage::Rotate, true, false, false},
      {"interrupted in the flight", game::WebThrowStage::Throw, true, false, true},
      {"the weapon destroyed in the spin", game::WebThrowStage::Rotate, false, true, false},
      {"the weapon destroyed in the flight", game::WebThrowStage::Throw, false, true, true},
      {"the weapon taken up in the flight", game::WebThrowStage::Throw, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f({-2.5f, 0, 0});
    game::WeaponTemplates::Register(f.w.engine());
    game::WeaponsDatabase database;
    database.LoadFile(game::WeaponsDatabase::DefaultContentPath());
    auto* weapons = f.enemy->gameObject().GetComponent<game::WeaponsManager>();
    ASSERT_NE(weapons, nullptr);
    weapons->EquipWeapon(database.Find("bat"));
    f.Steps(2);
    engine::Ref<game::WeaponController> weapon = weapons->CurrentWeapon();
    ASSERT_TRUE(weapon);
    // Another enemy further ahead: the weapon goes at the nearest in the window, its holder.
    game::AbstractUnit* ahead = AnotherEnemy(f, {-6, 0, 0});
    const float holderHealth = f.enemy->Health()->CurrentHp(), aheadHealth = ahead->Health()->CurrentHp();
    f.AddWeb({"hero_web_launcher", "hero_web_throw", "hero_web_throw_weapon", "hero_web_yank", "hero_web_strike"});
    auto* throwSkill = dynamic_cast<game::WebThrowSkill*>(f.Skill("hero_web_throw_weapon"));
    ASSERT_NE(throwSkill, nullptr);
    bool acted = false;
    std::vector<Beat> beats = {{0, "Web", BUTTONSTATE::PRESS}, {25, "Web", BUTTONSTATE::HOLD}};
    for (int frame = 26; frame < 200; ++frame)
      beats.push_back({frame, "", BUTTONSTATE::None, [&] {
                         if (acted || throwSkill->Status() != SkillStatus::Running || throwSkill->Stage() != c.in)
                           return;
                         if (c.flying && throwSkill->Web()) return;  // the web still holds it
                         if (!c.interrupt && !c.destroy && !c.takenUp) return;
                         acted = true;
                         if (c.interrupt) throwSkill->Interrupt();
                         else if (c.takenUp) ahead->gameObject().GetComponent<game::WeaponsManager>()->EquipWeapon(weapon.Get());
                         else if (weapon) f.w.engine().Destroy(&weapon->gameObject());
                       }});
    f.Play(beats, 300);
    const bool toTheEnd = !c.interrupt && !c.destroy && !c.takenUp;
    EXPECT_TRUE(acted || toTheEnd) << "the stage was reached";
    ASSERT_NE(std::find(f.started.begin(), f.started.end(), "WebThrowSkill"), f.started.end());
    EXPECT_EQ(std::find(f.started.begin(), f.started.end(), "WebYankSkill"), f.started.end()) << "not a yank";
    EXPECT_TRUE(f.Skills()->ActiveSkills().empty());
    EXPECT_EQ(f.State(f.hero), UNITSTATE::IDLE);
    EXPECT_FALSE(weapons->IsEquipped()) << "no longer in his hands";
    EXPECT_NE(f.State(f.enemy), UNITSTATE::HIT) << "the holder is able to act";
    EXPECT_TRUE(f.enemy->Movement()->Gravity());
    EXPECT_NEAR(f.enemy->transform().position().y, 0, 0.1f) << "the holder on the floor";
    if (c.destroy) {
      EXPECT_FALSE(weapon);
    } else if (c.takenUp) {
      EXPECT_TRUE(ahead->gameObject().GetComponent<game::WeaponsManager>()->IsEquipped()) << "left in his hands";
    } else {
      ASSERT_TRUE(weapon);
      EXPECT_EQ(weapon->transform().parent(), nullptr);
      EXPECT_FALSE(weapon->rigidBody->isKinematic) << "a loose object that falls and lies";
      EXPECT_TRUE(weapon->rigidBody->useGravity);
      EXPECT_EQ(weapon->gameObject().layer(), game::UnitUtility::DefaultLayer());
      EXPECT_LT(weapon->transform().position().y, 0.6f) << "fallen";
    }
    if (toTheEnd) {
      EXPECT_LT(f.enemy->Health()->CurrentHp(), holderHealth) << "his own weapon hits him";
      EXPECT_FLOAT_EQ(ahead->Health()->CurrentHp(), aheadHealth) << "the one further off is not aimed at";
    }
    f.Play({}, 100);
    EXPECT_TRUE(game::RopeWebSpawner::Ensure().Webs().empty());
  }
}

}  // namespace
