// The web air yank on the real hero against a real enemy thrown up by the air launcher: the
// web button during the launch yanks the enemy down to a heavy landing; it is offered only
// while the launcher runs and only for an enemy in the air in front.

#include <gtest/gtest.h>

#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReaction.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/UnitDamageSender.h"
#include "engine/json/FieldTable.h"
#include "game/shell/ConfigRecords.h"
#include "game/skills/web/RopeWebSpawner.h"
#include "game/skills/web/WebAirYankSkill.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitUtility.h"
#include "tests/game/skills/web/WebTestWorld.h"

namespace {

using namespace web_test;
using game::ReactionType;
using game::SkillStatus;
using game::UNITSTATE;

const std::vector<std::string> kSkills = {"hero_air_launcher", "hero_web_launcher", "hero_web_air_yank",
                                          "hero_web_strike", "hero_web_yank"};

bool Runs(game::AbstractUnit* unit, ReactionType type) {
  game::IUnitReaction* r = combat_test::CombatTestWorld::Hub(unit)->ReactionManager()->GetReaction(type);
  return r && r->Status() == SkillStatus::Running;
}

// The world with the shipped reactions (the launch and its fall) for the enemy.
void ShippedReactions(WebWorld& f) {
  ASSERT_TRUE(engine::LoadJsonRecord(game::ConfigRecords::DefaultContentFolder() + "/reactionSettings.json",
                                     f.w.provider.reactions));
  combat_test::CombatTestWorld::Hub(f.enemy)->BuildReactions();
}

// The enemy thrown up by the hero's launching blow while the hero's air launcher runs.
void Launch(WebWorld& f) {
  game::DamageObject blow;
  blow.data.trueStrike = true;
  blow.data.knockDown = true;
  blow.overridedData.isLast = true;
  blow.overridedData.reaction = ReactionType::AirLaunch;
  blow.inflictor = f.hero;
  f.Hub()->DamageSender()->SendDamage(blow, {f.enemy});
  f.Skill("hero_air_launcher")->Use();
  f.Steps(8);
  ASSERT_TRUE(Runs(f.enemy, ReactionType::AirLaunch));
  ASSERT_EQ(f.Skill("hero_air_launcher")->Status(), SkillStatus::Running);
}

// Plays frames until `until` holds (at most `limit` frames); the frame it held at, or -1.
int PlayUntil(WebWorld& f, const std::function<bool()>& until, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (until()) return i;
    f.Steps(1);
  }
  return -1;
}

TEST(WebAirYankSkillTest, TheWebDuringALaunchYanksTheEnemyDownToAHeavyLanding) {
  struct Case {
    const char* name;
    int interruptAfter;  // frames after the yank started; -1: never
  };
  const Case cases[] = {{"run to its end", -1}, {"interrupted during the shot", 5}, {"interrupted during the yank", 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f;  // (put near only once he stands still: at once, he would start a punch)
    f.enemy->transform().setPosition({-1.5f, 0, 0});
    ShippedReactions(f);
    f.AddWeb(kSkills);
    game::IActiveSkill* yank = f.Skill("hero_web_air_yank");
    EXPECT_FALSE(yank->IsAvailable()) << "nobody in the air";
    ASSERT_NO_FATAL_FAILURE(Launch(f));
    const float health = f.enemy->Health()->CurrentHp();
    ASSERT_TRUE(yank->IsAvailable());
    f.Hub()->SkillTaskManager()->HandleEvent("Web", BUTTONSTATE::PRESS);
    f.Steps(1);
    f.Hub()->SkillTaskManager()->HandleEvent("Web", BUTTONSTATE::RELEASE);
    ASSERT_GE(PlayUntil(f, [&] { return yank->Status() == SkillStatus::Running; }, 10), 0);
    EXPECT_FALSE(Runs(f.enemy, ReactionType::AirLaunch)) << "caught by the web";
    const float caughtAt = f.enemy->transform().position().y;
    EXPECT_GT(caughtAt, 0.3f);
    if (c.interruptAfter >= 0) {
      f.Steps(c.interruptAfter);
      ASSERT_EQ(yank->Status(), SkillStatus::Running);
      yank->Interrupt();
    }
    f.Play({}, 150);
    EXPECT_TRUE(f.Reacted(ReactionType::TweenFallDown));
    EXPECT_LT(f.enemy->Health()->CurrentHp(), health) << "the landing hurts";
    EXPECT_NEAR(f.enemy->transform().position().y, 0, 0.05f) << "down on the floor";
    EXPECT_TRUE(f.enemy->Movement()->Gravity());
    EXPECT_NE(f.enemy->gameObject().layer(), game::UnitUtility::SkillLayer());
    EXPECT_EQ(f.State(f.hero), UNITSTATE::IDLE);
    EXPECT_TRUE(f.Skills()->ActiveSkills().empty());
    f.Play({}, 200);
    EXPECT_TRUE(game::RopeWebSpawner::Ensure().Webs().empty());
  }
}

TEST(WebAirYankSkillTest, OfferedOnlyDuringTheLaunchForAnEnemyInTheAirInFront) {
  // An enemy put into the air by a launch reaction of his own, the launcher held running or not.
  struct Case {
    const char* name;
    float enemyX;
    bool launcherRuns;
    bool available;
  };
  const Case cases[] = {
      {"in front, the launcher running", -1.5f, true, true},
      {"behind, the launcher running", 1.5f, true, false},
      {"in front, the launcher not running", -1.5f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f;
    f.enemy->transform().setPosition({c.enemyX, 0, 0});
    ShippedReactions(f);
    f.AddWeb(kSkills);
    combat_test::CombatTestWorld::Hub(f.enemy)->StartReaction(ReactionType::AirLaunch, nullptr);
    f.Steps(2);
    ASSERT_TRUE(Runs(f.enemy, ReactionType::AirLaunch));
    if (c.launcherRuns) {
      f.Skill("hero_air_launcher")->Use();
      f.Steps(1);
    }
    EXPECT_EQ(f.Skill("hero_web_air_yank")->IsAvailable(), c.available);
  }
}

}  // namespace
