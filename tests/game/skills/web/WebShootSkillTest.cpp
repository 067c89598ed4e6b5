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

// Runs web skills frame by frame in a WebWorld and compares what it recorded, the names of the
// skills started and the reactions begun, with an exact expected list. The first two tests send
// button presses and holds at set frames, so the choice of skill is tested along with its effect.
// The last builds a skill model by hand and uses it directly, without a button. Each case gets its
// own world, so no reactions or cooldowns carry over.
TEST(WebShootSkillTest, ABallWrapsTheEnemyUpAndTheLauncherThenPullsHim) {
  struct Case {
    const char* name;
    std::vector<Beat> beats;
    std::vector<std::string> started;
    std::vector<ReactionType> reactions;  // the enemy's, in order
  };
  const Case cases[] = {
      {"a tap shoots", {{0, "WebShot", BUTTONSTATE::PRESS}, {3, "WebShot", BUTTONSTATE::RELEASE}}, {"WebShootSkill"},
       {ReactionType::WebDisable}},
      {"a second press, held, yanks the wrapped enemy",
       {{0, "WebShot", BUTTONSTATE::PRESS}, {3, "WebShot", BUTTONSTATE::RELEASE}, {60, "Web", BUTTONSTATE::PRESS},
        {85, "Web", BUTTONSTATE::HOLD}},
       {"WebShootSkill", "WebSkillLauncher", "WebYankSkill"},
       {ReactionType::WebDisable, ReactionType::Yank, ReactionType::Stun}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f({-5, 0, 0});
    f.AddWeb({"hero_web_launcher", "hero_web_yank", "hero_web_shoot"});
    // Read before the beats play, as the later check only needs some loss of health, not a set
    // amount.
    const float health = f.enemy->Health()->CurrentHp();
    // 220 is the total, not an addition: after the hold at frame 85, 134 more frames run for the
    // yank to finish and the hero to return to idle.
    f.Play(c.beats, 220);
    EXPECT_EQ(f.started, c.started);
    EXPECT_EQ(f.reactions, c.reactions);
    EXPECT_LT(f.enemy->Health()->CurrentHp(), health);
    EXPECT_EQ(f.State(f.hero), UNITSTATE::IDLE);
    EXPECT_TRUE(f.Skills()->ActiveSkills().empty());
  }
}

// The throw: a webbed enemy is swung round and thrown at the other; an enemy destroyed while
// he spins ends the throw cleanly.
TEST(WebShootSkillTest, AHoldThrowsAWebbedEnemyAtTheOther) {
  struct Case {
    const char* name;
    bool destroyMidSpin;
  };
  for (const Case& c : {Case{"thrown and landed", false}, Case{"destroyed while he spins", true}}) {
    SCOPED_TRACE(c.name);
    WebWorld f({-2.5f, 0, 0});
    f.AddWeb({"hero_web_launcher", "hero_web_yank", "hero_web_throw", "hero_web_shoot"});
    game::AbstractUnit* other = f.factory->CreateUnit(game::UnitPreset::Load("melee_enemy"), {-6, 0, 0}, true);
    f.Steps(2);
    // WebWorld stills only its own enemy; without this call the second one's behaviour tree would
    // keep running and could move him off the line of the throw.
    f.Still(other);
    std::vector<game::ReactionType> otherReactions;
    // The world's own list keeps only the reactions of f.enemy, so the second enemy needs this
    // listener. It captures locals by reference and must be removed before the iteration ends.
    auto token = game::UnitReactionManager::ReactionStarted.Add([&](game::AbstractUnit* u, game::ReactionType t) {
      if (u == other) otherReactions.push_back(t);
    });
    std::vector<Beat> beats = {{0, "WebShot", BUTTONSTATE::PRESS},  {3, "WebShot", BUTTONSTATE::RELEASE},
                               {45, "Web", BUTTONSTATE::PRESS}, {55, "Web", BUTTONSTATE::HOLD}};
    game::AbstractUnit* thrown = f.enemy;
    // An empty family sends no button event, so this beat only runs its action, 35 frames after
    // the hold.
    if (c.destroyMidSpin) beats.push_back({90, "", BUTTONSTATE::None, [&f, thrown] { f.w.engine().Destroy(&thrown->gameObject()); }});
    f.Play(beats, 260);
    game::UnitReactionManager::ReactionStarted.Remove(token);
    EXPECT_EQ(f.started, (std::vector<std::string>{"WebShootSkill", "WebSkillLauncher", "WebThrowSkill"}));
    // In the other case the enemy has been destroyed, so his position must not be read.
    if (!c.destroyMidSpin) {
      EXPECT_TRUE(f.Reacted(ReactionType::GroundHit)) << "the landing";
      EXPECT_FALSE(otherReactions.empty()) << "the other enemy is hit by the throw";
      // He starts at -2.5, so passing -4 means at least 1.5 further from the hero, towards the
      // other at -6.
      EXPECT_LT(f.enemy->transform().position().x, -4) << "thrown ahead";
    }
    EXPECT_EQ(f.State(f.hero), UNITSTATE::IDLE);
    EXPECT_TRUE(f.Skills()->ActiveSkills().empty());
  }
}

TEST(WebShootSkillTest, AnUnknownProjectileIsLoggedAndFiresNothing) {
  WebWorld f({-5, 0, 0});
  auto model = std::make_shared<game::WebShootSkillModel>();
  model->key = "BrokenShot";
  model->skillFamily = "WebShot";
  model->attackSeriesCount = 1;
  // The enemy stands 5 away, inside this range, so distance does not explain the lack of a hit.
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
  // A missing projectile does not fail the skill: it still runs to its end, and only the log shows
  // the error.
  EXPECT_EQ(skill->Status(), SkillStatus::Success);
  EXPECT_TRUE(f.w.log().Contains(engine::LogType::Error, "Projectile with key noSuchBall not found!"));
  EXPECT_TRUE(f.reactions.empty());
}

}  // namespace
