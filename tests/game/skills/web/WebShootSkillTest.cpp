// The web shot on the real hero against a real enemy: a ball that hits wraps the enemy up
// (WebDisable), which the launcher then finds; a shot whose projectile template is unknown is
// logged and fires nothing; the skill ends clean when interrupted.

#include <gtest/gtest.h>

#include "game/skills/web/WebShootSkillModel.h"
#include "game/units/HealthSystem.h"
#include "tests/game/skills/web/WebTestWorld.h"

namespace {

using namespace web_test;
using game::ReactionType;
using game::SkillStatus;
using game::UNITSTATE;

TEST(WebShootSkillTest, ABallWrapsTheEnemyUpAndTheLauncherThenPullsHim) {
  struct Case {
    const char* name;
    std::vector<Beat> beats;
    std::vector<std::string> started;
    std::vector<ReactionType> reactions;  // the enemy's, in order
  };
  const Case cases[] = {
      {"a tap shoots", {{0, "Web", BUTTONSTATE::PRESS}, {3, "Web", BUTTONSTATE::RELEASE}}, {"WebShootSkill"},
       {ReactionType::WebDisable}},
      {"a second press, held, yanks the wrapped enemy",
       {{0, "Web", BUTTONSTATE::PRESS}, {3, "Web", BUTTONSTATE::RELEASE}, {60, "Web", BUTTONSTATE::PRESS},
        {85, "Web", BUTTONSTATE::HOLD}},
       {"WebShootSkill", "WebSkillLauncher", "WebYankSkill"},
       {ReactionType::WebDisable, ReactionType::Yank, ReactionType::Stun}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f({-5, 0, 0});
    f.AddWeb({"hero_web_launcher", "hero_web_yank", "hero_web_shoot"});
    // The launcher is used first when it can be: keep it cooling down for the first press.
    auto* launcher = dynamic_cast<game::AbstractActiveSkillBase*>(f.Skill("hero_web_launcher"));
    ASSERT_NE(launcher, nullptr);
    launcher->Cooldown(1);
    const float health = f.enemy->Health()->CurrentHp();
    f.Play(c.beats, 220);
    EXPECT_EQ(f.started, c.started);
    EXPECT_EQ(f.reactions, c.reactions);
    EXPECT_LT(f.enemy->Health()->CurrentHp(), health);
    EXPECT_EQ(f.State(f.hero), UNITSTATE::IDLE);
    EXPECT_TRUE(f.Skills()->ActiveSkills().empty());
  }
}

TEST(WebShootSkillTest, AnUnknownProjectileIsLoggedAndFiresNothing) {
  WebWorld f({-5, 0, 0});
  auto model = std::make_shared<game::WebShootSkillModel>();
  model->key = "BrokenShot";
  model->skillFamily = "Web";
  model->attackSeriesCount = 1;
  model->usageRange = {1, 8};
  model->shootAnimation = {"Web", 1};
  game::SingleWebShootData shot;
  shot.eventName = "webShoot";
  shot.projectileKey = "noSuchBall";
  shot.projectileSpeed = 10;
  model->shoots.push_back(shot);
  game::IActiveSkill* skill = f.Skills()->Get(f.Skills()->Add(model.get())).get();
  ASSERT_TRUE(skill->IsAvailable());
  skill->Use();
  f.Play({}, 60);
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Error, "Projectile with key noSuchBall not found!"));
  EXPECT_TRUE(f.reactions.empty());
}

}  // namespace
