// The web swing on the real hero against a real enemy: the "Swing" button swings him forward
// on a web anchored in the air, through the enemy in front (knocked down); a stage wall met
// on the way breaks it off; every end leaves him on the floor, solid, with gravity and
// without the swing's invulnerability; no wall within reach ahead makes it unavailable.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/assembly/TestScene.h"
#include "game/skills/web/RopeWebSpawner.h"
#include "game/skills/web/WebSwingSkill.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitUtility.h"
#include "tests/game/skills/web/WebTestWorld.h"

namespace {

using namespace web_test;
using game::ReactionType;
using game::SkillStatus;
using game::UNITSTATE;

constexpr float WallFace = -game::TestScene::WallX;  // the inner face of the wall the hero faces

bool Invulnerable(game::AbstractUnit* unit) {
  return unit->StatsManager()->ChangeableStats.GetStat(game::StatsUtility::INVULNERABLE) > 0;
}

TEST(WebSwingSkillTest, TheSwingCarriesTheHeroThroughTheEnemyAndEveryEndLeavesHimAbleToAct) {
  struct Case {
    const char* name;
    float heroX;
    float enemyDx;           // the enemy's x from the hero's
    int interruptAt;         // frame; -1: never
    bool enemyKnockedDown;   // the swing's hit landed
    bool webShown;           // a web was out at some frame
    SkillStatus end;
  };
  // The clip: "startJump" at frame 1, "spawnWeb" at 5, the hit box from 10 to 35, "despawnWeb"
  // at 37; the swing completes at frame 40 (0.8 of the clip).
  const Case cases[] = {
      {"in the open: through the enemy", 0, -2, -1, true, true, SkillStatus::Success},
      {"interrupted before its web", 0, -2, 3, false, false, SkillStatus::Failed},
      {"a wall on the way breaks it off", WallFace + 2.5f, 2, -1, false, true, SkillStatus::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f;
    f.hero->transform().setPosition({c.heroX, 0, 0});
    f.enemy->transform().setPosition({c.heroX + c.enemyDx, 0, 0});
    f.Steps(2);
    f.AddWeb({"hero_web_swing"});
    game::IActiveSkill* swing = f.Skill("hero_web_swing");
    ASSERT_TRUE(swing->IsAvailable());
    bool webShown = false, invulnerableBeforeWeb = false;
    std::vector<SkillStatus> told;
    swing->setStatusAction().Add([&told](SkillStatus s) { told.push_back(s); });
    std::vector<Beat> beats = {{0, "Swing", BUTTONSTATE::PRESS}, {3, "Swing", BUTTONSTATE::RELEASE}};
    if (c.interruptAt >= 0)
      beats.push_back({c.interruptAt, "", BUTTONSTATE::None, [&] {
                         ASSERT_EQ(swing->Status(), SkillStatus::Running);
                         invulnerableBeforeWeb = Invulnerable(f.hero);
                         swing->Interrupt();
                       }});
    for (int frame = 0; frame < 80; ++frame) {
      beats.push_back({frame, "", BUTTONSTATE::None, [&] {
                         if (swing->Status() != SkillStatus::Running) return;
                         EXPECT_FALSE(f.hero->Movement()->Gravity());
                         EXPECT_TRUE(f.hero->Capsule()->isTrigger);
                         webShown = webShown || !game::RopeWebSpawner::Ensure().Webs().empty();
                       }});
    }
    f.Play(beats, 100);
    EXPECT_EQ(f.started, std::vector<std::string>{"WebSwingSkill"});
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), c.end);
    EXPECT_EQ(webShown, c.webShown);
    if (c.interruptAt >= 0) {
      EXPECT_TRUE(invulnerableBeforeWeb) << "made invulnerable at the jump";
    }
    EXPECT_EQ(f.Reacted(ReactionType::HitKnockdown) || f.Reacted(ReactionType::Knockdown), c.enemyKnockedDown);
    EXPECT_LT(f.hero->transform().position().x, c.heroX - 0.5f) << "carried forward";
    EXPECT_GT(f.hero->transform().position().x, WallFace) << "never through the wall";
    EXPECT_EQ(f.State(f.hero), UNITSTATE::IDLE);
    EXPECT_TRUE(f.hero->Movement()->Gravity());
    EXPECT_FALSE(f.hero->Capsule()->isTrigger);
    EXPECT_FALSE(Invulnerable(f.hero));
    EXPECT_TRUE(f.Skills()->ActiveSkills().empty());
    EXPECT_EQ(f.w.engine().Find("WebSwingAnchor"), nullptr) << "the web's anchor goes with the swing";
    f.Play({}, 200);
    EXPECT_TRUE(game::RopeWebSpawner::Ensure().Webs().empty());
    EXPECT_NEAR(f.hero->transform().position().y, 0, 0.1f) << "back on the floor";
  }
}

TEST(WebSwingSkillTest, AWallWithinReachAheadRulesTheSwingOut) {
  struct Case {
    const char* name;
    float heroX;
    game::DIRECTION facing;
    bool available;
  };
  // The hero's capsule radius is below 0.5: the swing wants radius + 1.7 clear ahead.
  const Case cases[] = {
      {"wall 1.5 m ahead", WallFace + 1.5f, game::DIRECTION::Right, false},
      {"wall 1.5 m behind", WallFace + 1.5f, game::DIRECTION::Left, true},
      {"wall 3 m ahead", WallFace + 3, game::DIRECTION::Right, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f;
    f.hero->transform().setPosition({c.heroX, 0, 0});
    f.hero->Movement()->SetDirection(c.facing);
    f.Steps(2);
    f.AddWeb({"hero_web_swing"});
    EXPECT_EQ(f.Skill("hero_web_swing")->IsAvailable(), c.available);
  }
}

}  // namespace
