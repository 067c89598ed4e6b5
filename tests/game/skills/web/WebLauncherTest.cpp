// The web launcher and its follow-ups on the real hero against a real enemy: which follow-up
// a tap or a hold of the "Web" button starts, what the enemy goes through (pulled, stunned,
// struck), where the web ends, and interruptions at each stage.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/combat/IUnitReaction.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/skills/web/RopeWebSpawner.h"
#include "game/skills/web/WebSkillLauncher.h"
#include "game/units/AbstractMovement.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/skills/web/WebTestWorld.h"

namespace {

using namespace web_test;
using game::ReactionType;
using game::SkillStatus;
using game::UNITSTATE;

// The launcher with both of its follow-ups. It is not offered when it is the only one the hero
// has, so a test that fires it needs at least one of the others.
const std::vector<std::string> kWebSkills = {"hero_web_launcher", "hero_web_strike", "hero_web_yank"};

// One way of pressing the button and what must come of it. The started skills are compared as a
// whole list, in order and with nothing extra, while the reactions are only looked up one by one,
// so any reaction in neither list goes unnoticed.
struct WebCase {
  const char* name;
  std::vector<Beat> beats;
  std::vector<std::string> started;
  std::vector<ReactionType> mustReact;     // reactions the enemy began (in any order)
  std::vector<ReactionType> mustNotReact;
  bool enemyHurt;
  float heroEndX;                          // where the hero stands at the end (within 0.5 m)
  float enemyMinX, enemyMaxX;              // where the enemy stands at the end
};

// The follow-up depends on how the button goes on after the press: released at frame 3 it is a tap
// and brings the strike, still held it brings the yank. The last case sends nothing after the
// press and must end exactly like the hold.
TEST(WebLauncherTest, ATapStrikesAHoldYanksAndEveryEndLeavesBothAbleToAct) {
  const std::vector<WebCase> cases = {
      {"tap: the hero flies to the enemy and strikes",
       {{0, "Web", BUTTONSTATE::PRESS}, {3, "Web", BUTTONSTATE::RELEASE}},
       {"WebSkillLauncher", "WebStrikeSkill"},
       {ReactionType::Hit},
       {ReactionType::Yank, ReactionType::Stun},
       true,
       -3.3f,
       -4.6f,
       -3.4f},
      {"hold: the enemy is pulled to the hero's feet and stunned",
       {{0, "Web", BUTTONSTATE::PRESS}, {25, "Web", BUTTONSTATE::HOLD}, {60, "Web", BUTTONSTATE::None}},
       {"WebSkillLauncher", "WebYankSkill"},
       {ReactionType::Yank, ReactionType::Stun},
       {ReactionType::Knockdown},
       true,
       0,
       -1.2f,
       -0.3f},
      {"no answer within the wait: a hold is taken",
       {{0, "Web", BUTTONSTATE::PRESS}},
       {"WebSkillLauncher", "WebYankSkill"},
       {ReactionType::Yank, ReactionType::Stun},
       {ReactionType::Knockdown},
       true,
       0,
       -1.2f,
       -0.3f},
  };
  for (const WebCase& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f({-4, 0, 0});
    f.AddWeb(kWebSkills);
    const float health = f.enemy->Health()->CurrentHp();
    ASSERT_TRUE(f.Skill("hero_web_launcher")->IsAvailable());
    f.Play(c.beats, 200);
    EXPECT_EQ(f.started, c.started);
    for (ReactionType r : c.mustReact) EXPECT_TRUE(f.Reacted(r)) << static_cast<int>(r);
    for (ReactionType r : c.mustNotReact) EXPECT_FALSE(f.Reacted(r)) << static_cast<int>(r);
    EXPECT_EQ(f.enemy->Health()->CurrentHp() < health, c.enemyHurt);
    // The ends tell the follow-ups apart: the strike takes the hero from 0 to about -3.3 and
    // leaves the enemy near -4, while the yank leaves the hero at 0 and brings the enemy from -4
    // to between -1.2 and -0.3, in front of him and not past him.
    EXPECT_NEAR(f.hero->transform().position().x, c.heroEndX, 0.5f);
    EXPECT_GE(f.enemy->transform().position().x, c.enemyMinX);
    EXPECT_LE(f.enemy->transform().position().x, c.enemyMaxX);
    // Nothing may linger after a follow-up: a skill still active or a state other than idle would
    // keep the hero from acting.
    EXPECT_TRUE(f.Skills()->ActiveSkills().empty());
    EXPECT_EQ(f.State(f.hero), UNITSTATE::IDLE);
    EXPECT_NEAR(f.hero->transform().position().y, 0, 0.05f) << "back on the floor";
    f.Play({}, 200);  // the webs fade out
    EXPECT_TRUE(game::RopeWebSpawner::Ensure().Webs().empty());
  }
}

TEST(WebLauncherTest, InterruptionsLetTheWebGoAndStartNothingMore) {
  struct Case {
    const char* name;
    // Has to fall while the named skill is running: frame 8 lies inside the shot, which ends at
    // frame 20, and frame 65 inside the pull from 57 to 82. A change to the timing in the skill
    // files can move these windows.
    int interruptAt;  // frame
    const char* interrupted;
    std::vector<std::string> started;
    bool enemyStunned;
  };
  // Tap at 0/3: the shot runs to frame 20 and its wait; the strike then flies.
  // Hold from 0: the launcher waits to frame 45, the yank pulls from frame 57 to 82.
  const Case cases[] = {
      {"launcher during its shot", 8, "hero_web_launcher", {"WebSkillLauncher"}, false},
      {"yank during its pull: the enemy is stunned where he is", 65, "hero_web_yank",
       {"WebSkillLauncher", "WebYankSkill"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f;
    f.AddWeb(kWebSkills);
    game::IActiveSkill* victim = f.Skill(c.interrupted);
    std::vector<SkillStatus> told;
    // Records every status the skill reports from here on, so that the checks below can tell one
    // failure from several and see that nothing follows it.
    victim->setStatusAction().Add([&told](SkillStatus s) { told.push_back(s); });
    // The button is pressed and never released, so without the interruption the launcher would go
    // on to the yank. The second beat names no button; it is there to run its action at the chosen
    // frame.
    f.Play({{0, "Web", BUTTONSTATE::PRESS},
            {c.interruptAt, "", BUTTONSTATE::None, [victim] {
               // A failed ASSERT leaves only this lambda: the interruption is skipped, the test
               // plays on, and the checks below fail as well.
               ASSERT_EQ(victim->Status(), SkillStatus::Running);
               victim->Interrupt();
             }}},
           200);
    EXPECT_EQ(f.started, c.started);
    // Failed must be both the last status told and told just once, so an interruption is neither
    // reported twice nor followed by a success.
    EXPECT_EQ(told.back(), SkillStatus::Failed);
    EXPECT_EQ(std::count(told.begin(), told.end(), SkillStatus::Failed), 1);
    // Interrupting the launcher leaves the enemy unstunned, but once the pull has begun he must
    // still get his stun, though the yank never finishes.
    EXPECT_EQ(f.Reacted(ReactionType::Stun), c.enemyStunned);
    EXPECT_EQ(f.State(f.hero), UNITSTATE::IDLE);
    EXPECT_TRUE(f.Skills()->ActiveSkills().empty());
    f.Play({}, 200);
    EXPECT_TRUE(game::RopeWebSpawner::Ensure().Webs().empty());
  }
}

// Each case differs from the first in one thing. The side does not matter, as 4 m behind is as
// good as 4 m ahead, and the reach ends somewhere between 4 and 9 m.
TEST(WebLauncherTest, AvailableOnlyWithAnEnemyInReachAndAFollowUpHeld) {
  struct Case {
    const char* name;
    float enemyX;
    std::vector<std::string> skills;
    bool available;
    // Defaults to idle, so only the case about a knocked down enemy has to name a state.
    UNITSTATE enemyState = UNITSTATE::IDLE;
  };
  const Case cases[] = {
      {"in reach ahead", -4, kWebSkills, true},
      {"in reach behind", 4, kWebSkills, true},
      {"knocked down", -4, kWebSkills, false, UNITSTATE::KNOCKDOWNGROUNDED},
      {"too far", -9, kWebSkills, false},
      {"no follow-up held", -4, {"hero_web_launcher"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebWorld f({c.enemyX, 0, 0});
    f.AddWeb(c.skills);
    // Set directly, with no frame played before the check, so the enemy has no time to leave the
    // state again.
    f.enemy->State()->State(c.enemyState);
    EXPECT_EQ(f.Skill("hero_web_launcher")->IsAvailable(), c.available);
  }
}

}  // namespace
